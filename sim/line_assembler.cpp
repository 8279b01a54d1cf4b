#include "sim/line_assembler.h"

#include <utility>

namespace talix::sim {

std::vector<ReceivedLine> LineAssembler::feed(std::string_view bytes) {
    std::vector<ReceivedLine> lines;
    for (const char c : bytes) {
        if (c == '\r') {
            lines.push_back(std::exchange(pending_, ReceivedLine{}));
        } else if (c == '\n') {
            continue;
        } else if (pending_.text.size() < kMaxLineBytes) {
            pending_.text.push_back(c);
        } else {
            pending_.overlong = true;
        }
    }
    return lines;
}

void LineAssembler::reset() {
    pending_ = ReceivedLine{};
}

} // namespace talix::sim
