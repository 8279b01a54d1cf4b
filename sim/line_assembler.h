#pragma once
// Gathers received bytes into command lines. The PC writes a line one byte at a
// time, so a line arrives in as many pieces; it ends at a carriage return.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace talix::sim {

struct ReceivedLine {
    std::string text;      // without the CR
    bool overlong = false; // longer than any command; the text is cut
};

class LineAssembler {
public:
    // Longer than the longest command line ("01" with its 12-digit parameter).
    static constexpr std::size_t kMaxLineBytes = 64;

    // The lines completed by these bytes. Line feeds are dropped; a line longer
    // than kMaxLineBytes keeps its beginning and is flagged when it ends.
    std::vector<ReceivedLine> feed(std::string_view bytes);

    // Forgets a partly received line (the pseudo-terminal was reopened).
    void reset();

private:
    ReceivedLine m_pending;
};

} // namespace talix::sim
