/*
 * Splits incoming bytes into CR-ended lines, keeping an unfinished line in m_pending between
 * feed() calls.
 */
#include "sim/line_assembler.h"

#include <utility>

namespace talix::sim {

std::vector<ReceivedLine> LineAssembler::feed(std::string_view bytes) {
    std::vector<ReceivedLine> lines;
    for (const char c : bytes) {
        if (c == '\r') {
            // The finished line is handed out and an empty one is started; a lone CR yields an
            // empty line.
            lines.push_back(std::exchange(m_pending, ReceivedLine{}));
        } else if (c == '\n') {
            continue;
        } else if (m_pending.text.size() < kMaxLineBytes) {
            m_pending.text.push_back(c);
        } else {
            m_pending.overlong = true;
        }
    }
    return lines;
}

void LineAssembler::reset() {
    m_pending = ReceivedLine{};
}

} // namespace talix::sim
