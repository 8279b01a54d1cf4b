#pragma once
// The text form of a fault, as given to talix-logger-sim --fault:
//
//   KIND:TARGET[,times=N][,tries=N][,piece=N][,pause=MS][,record=N][,garbage=HEX]
//
// KIND     silence | split | error | no-echo | garbage | missing-record |
//          bad-record | unplug
// TARGET   a command code ("02", "1A", "21") or bN for download block N
//          (b1 = positions 1..1000, b2 = 1001..2000, ...)
// times    lines the fault applies to (default 1; 0 = every time)
// tries    only the first N tries of a line, its resends after them answered
//          (default 0 = every try)
// piece    split: bytes per piece (default 4)
// pause    split: milliseconds between pieces (default 30)
// record   missing-record, bad-record: record within the block (default 1)
// garbage  garbage: the bytes as hexadecimal pairs (default 00FF237E); no 0D
//
// Examples: error:02,times=3   split:21,piece=16,pause=40   unplug:b3
//           error:21,times=0,tries=1 (the first try of every block refused)
#include <optional>
#include <string>
#include <string_view>

#include "sim/fault_plan.h"

namespace talix::sim {

// The fault of a text; nothing with a message in `error` when the text is wrong.
std::optional<Fault> parseFaultText(std::string_view text, std::string& error);

// The syntax above as help text.
std::string faultTextHelp();

} // namespace talix::sim
