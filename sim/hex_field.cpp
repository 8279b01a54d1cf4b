/*
 * Writes and reads the protocol's fixed-width upper-case hex fields; hex() is appendHex into a new
 * string.
 */
#include "sim/hex_field.h"

namespace talix::sim {

void appendHex(std::string& out, std::uint32_t value, int width) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // Nibbles go out from the most significant down. Positions at shift 32 or more, which a 32-bit
    // shift cannot reach, are written as '0', so width 10 of 0x1A gives "000000001A".
    for (int shift = 4 * (width - 1); shift >= 0; shift -= 4) {
        out.push_back(shift < 32 ? kDigits[(value >> shift) & 0xFu] : '0');
    }
}

std::string hex(std::uint32_t value, int width) {
    std::string out;
    appendHex(out, value, width);
    return out;
}

std::optional<std::uint32_t> parseHexField(std::string_view text) {
    if (text.empty() || text.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : text) {
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<std::uint32_t>(c - '0');
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
        value = (value << 4) | digit;
    }
    return value;
}

} // namespace talix::sim
