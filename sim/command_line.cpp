/*
 * Splits a received line into its code and parameter, reads the two hex positions of a block
 * request, and maps a range to the PC's block number.
 */
#include "sim/command_line.h"

#include "sim/hex_field.h"

namespace talix::sim {

std::optional<CommandLine> parseCommandLine(std::string_view line) {
    if (line.size() < 2) return std::nullopt;
    CommandLine command{std::string(line.substr(0, 2)), {}};
    if (line.size() == 2) return command;
    if (line[2] != ' ') return std::nullopt;
    command.parameter = std::string(line.substr(3));
    return command;
}

std::optional<BlockRange> parseBlockRange(std::string_view parameter) {
    if (parameter.size() != 8) return std::nullopt;
    const auto first = parseHexField(parameter.substr(0, 4));
    const auto last = parseHexField(parameter.substr(4, 4));
    if (!first || !last) return std::nullopt;
    return BlockRange{static_cast<int>(*first), static_cast<int>(*last)};
}

int blockNumberOf(const BlockRange& range) {
    // Only the first position counts: 1001 gives (1000/1000)+1 = 2. A first position below 1 gives
    // 0.
    return range.first < 1 ? 0 : (range.first - 1) / 1000 + 1;
}

} // namespace talix::sim
