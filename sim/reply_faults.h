#pragma once
// The changes a fault makes to a reply (pure functions on the reply bytes).
#include <string>
#include <string_view>
#include <vector>

namespace talix::sim {

// The reply without its leading code and the space after it ("02 1234\r" gives
// "1234\r", "17\r" gives "\r").
std::string withoutEcho(std::string_view reply);

// A block reply ("21 AAAA,BBBB,\r") without its n-th record (1-based) and that
// record's comma; unchanged when the block has fewer records.
std::string withoutRecord(std::string_view reply, int record);

// A block reply whose n-th record is replaced by "XXXX".
std::string withNonHexRecord(std::string_view reply, int record);

// The reply cut into pieces of at most pieceBytes bytes (at least 1).
std::vector<std::string> splitIntoPieces(std::string_view reply, int pieceBytes);

} // namespace talix::sim
