/*
 * Turns the KIND:TARGET[,option...] text into a Fault. The kind before the first colon is looked
 * up in the name table. The text up to the first comma goes to parseTarget, and each later
 * comma-separated piece goes to parseOption. The first step that fails writes a message to `error`
 * and gives nothing. Options start from the Fault defaults, and a repeated option overwrites the
 * earlier one.
 */
#include "sim/fault_text.h"

#include "sim/hex_field.h"

#include <array>
#include <charconv>
#include <utility>

namespace talix::sim {

namespace {

struct KindName {
    std::string_view name;
    FaultKind kind;
};

// Kinds are matched on the whole text before the colon, so a prefix such as "miss" is unknown.
constexpr std::array<KindName, 8> kKinds{{
    {"silence", FaultKind::Silence},
    {"split", FaultKind::SplitReply},
    {"error", FaultKind::ErrorReply},
    {"no-echo", FaultKind::MissingEcho},
    {"garbage", FaultKind::GarbagePrefix},
    {"missing-record", FaultKind::MissingRecord},
    {"bad-record", FaultKind::NonHexRecord},
    {"unplug", FaultKind::Unplug},
}};

// The whole text must be one decimal number of at least `lowest`. "3x", "", " 3" and "+3" fail in
// from_chars or in the end check, and "-1" parses but falls below every lowest used here.
std::optional<int> parseCount(std::string_view text, int lowest) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < lowest) return std::nullopt;
    return value;
}

bool isCodeChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

// Two digits or upper-case letters make a code ("1A"). Otherwise a leading 'b' gives a block of at
// least 1, so "b3" sets block 3 while "b" and "b0" fail. A block target leaves the code empty, and
// a code target leaves block 0.
bool parseTarget(std::string_view target, Fault& fault) {
    if (target.size() == 2 && isCodeChar(target[0]) && isCodeChar(target[1])) {
        fault.code = std::string(target);
        return true;
    }
    if (target.size() >= 2 && target[0] == 'b') {
        const auto block = parseCount(target.substr(1), 1);
        if (!block) return false;
        fault.block = *block;
        return true;
    }
    return false;
}

// Hex pairs become bytes, so "00FF" gives 0x00 and 0xFF. An empty or odd-length text, lower-case
// digits or any 0D pair fails the whole fault text.
std::optional<std::string> parseGarbage(std::string_view hex) {
    if (hex.empty() || hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const auto byte = parseHexField(hex.substr(i, 2));
        if (!byte || *byte == '\r') return std::nullopt; // a CR would end the reply early
        bytes.push_back(static_cast<char>(*byte));
    }
    return bytes;
}

bool parseOption(std::string_view option, Fault& fault) {
    const std::size_t eq = option.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string_view key = option.substr(0, eq);
    const std::string_view value = option.substr(eq + 1);
    if (key == "garbage") {
        const auto bytes = parseGarbage(value);
        if (bytes) fault.garbage = *bytes;
        return bytes.has_value();
    }
    const std::pair<std::string_view, int*> counts[] = {{"times", &fault.times},
                                                        {"tries", &fault.tries},
                                                        {"piece", &fault.pieceBytes},
                                                        {"pause", &fault.pauseMs},
                                                        {"record", &fault.record}};
    for (const auto& [name, target] : counts) {
        if (key != name) continue;
        // times, tries and pause accept 0, while piece and record need at least 1. An empty value
        // such as "times=" fails.
        const auto number = parseCount(value, name == "times" || name == "tries" || name == "pause" ? 0 : 1);
        if (number) *target = *number;
        return number.has_value();
    }
    return false;
}

} // namespace

std::optional<Fault> parseFaultText(std::string_view text, std::string& error) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        error = "missing ':' between kind and target in fault '" + std::string(text) + "'";
        return std::nullopt;
    }
    Fault fault;
    const std::string_view kind = text.substr(0, colon);
    bool known = false;
    for (const KindName& k : kKinds) {
        if (k.name == kind) {
            fault.kind = k.kind;
            known = true;
        }
    }
    if (!known) {
        error = "unknown fault kind '" + std::string(kind) + "'";
        return std::nullopt;
    }
    // With no comma, substr(0, npos) takes the whole rest as the target, so "unplug:b3" has no
    // options.
    std::string_view rest = text.substr(colon + 1);
    std::size_t comma = rest.find(',');
    if (!parseTarget(rest.substr(0, comma), fault)) {
        error = "bad fault target '" + std::string(rest.substr(0, comma)) +
                "' (a code like 02 or a block like b3)";
        return std::nullopt;
    }
    // Each pass steps past the comma just found. A trailing comma, as in "error:02,", leaves an
    // empty option, which has no '=' and fails.
    while (comma != std::string_view::npos) {
        rest = rest.substr(comma + 1);
        comma = rest.find(',');
        const std::string_view option = rest.substr(0, comma);
        if (!parseOption(option, fault)) {
            error = "bad fault option '" + std::string(option) + "'";
            return std::nullopt;
        }
    }
    return fault;
}

std::string faultTextHelp() {
    return "Fault syntax: KIND:TARGET[,times=N][,tries=N][,piece=N][,pause=MS][,record=N][,garbage=HEX]\n"
           "  KIND     silence | split | error | no-echo | garbage | missing-record | bad-record | unplug\n"
           "  TARGET   a command code (02, 1A, 21, ...) or bN for download block N\n"
           "           (b1 = positions 1..1000, b2 = 1001..2000, ...)\n"
           "  times    lines the fault applies to (default 1; 0 = every time)\n"
           "  tries    only the first N tries of a line; its resends after them are answered\n"
           "           (default 0 = every try)\n"
           "  piece    split: bytes per piece (default 4)\n"
           "  pause    split: milliseconds between pieces (default 30)\n"
           "  record   missing-record, bad-record: record within the block (default 1)\n"
           "  garbage  garbage: bytes as hex pairs (default 00FF237E; 0D not allowed)\n"
           "Examples: error:02,times=3  split:21,piece=16,pause=40  silence:00,times=0  unplug:b3\n"
           "          error:21,times=0,tries=1 (the first try of every block refused)\n";
}

} // namespace talix::sim
