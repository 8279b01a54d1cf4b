#pragma once
// A command line as the logger receives it: a two-character code, one space and
// a parameter of fixed-width hexadecimal fields (the carriage return that ends
// the line is already removed).
#include <optional>
#include <string>
#include <string_view>

namespace talix::sim {

struct CommandLine {
    std::string code;
    std::string parameter;
};

// The code and the parameter of a received line. The space after the code may be
// missing when there is no parameter ("02" and "02 " are the same command).
// Nothing when the line is shorter than a code or the third character is not a
// space.
std::optional<CommandLine> parseCommandLine(std::string_view line);

// First and last memory position (1-based, both included) of a block request.
struct BlockRange {
    int first = 0;
    int last = 0;
};

// The range of a "21" parameter SSSSEEEE; nothing when it is not eight hex digits.
std::optional<BlockRange> parseBlockRange(std::string_view parameter);

// The block number of a range as the PC counts its blocks of 1000 points
// (positions 1..1000 are block 1, 1001..2000 block 2, ...).
int blockNumberOf(const BlockRange& range);

} // namespace talix::sim
