#pragma once
// Fixed-width upper-case hexadecimal fields of command lines and replies, seen
// from the logger's side: it reads the PC's parameters and writes its data.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace talix::sim {

// Appends the last `width` hexadecimal digits of the value, upper case, padded
// on the left with "0" (width 2 of 0x1A3 gives "A3").
void appendHex(std::string& out, std::uint32_t value, int width);
std::string hex(std::uint32_t value, int width);

// A field of 1 to 8 upper-case hexadecimal digits; nothing for any other text
// (lower case, blanks and signs included: the PC always sends upper case).
std::optional<std::uint32_t> parseHexField(std::string_view text);

} // namespace talix::sim
