/*
 * String edits for reply faults. findRecord() locates a record's span and is shared by
 * withoutRecord() and withNonHexRecord(). Both return the reply unchanged when the record is not
 * there.
 */
#include "sim/reply_faults.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace talix::sim {

namespace {

struct RecordSpan {
    std::size_t begin = 0; // first digit
    std::size_t end = 0;   // the comma or CR after it
};

// Where the n-th record of a block reply sits: records start after "21 " and
// are separated by commas, up to the carriage return.
std::optional<RecordSpan> findRecord(std::string_view reply, int record) {
    // The first space ends the echoed code. No space, or a record number below 1, finds nothing.
    std::size_t begin = reply.find(' ');
    if (begin == std::string_view::npos || record < 1) return std::nullopt;
    ++begin;
    const std::size_t stop = std::min(reply.find('\r', begin), reply.size());
    // For "21 AAAA,BBBB,\r", record 1 spans 3..7 and record 2 spans 8..12. After the trailing
    // comma, begin reaches the CR at 13 and the loop ends, so record 3 finds nothing.
    for (int index = 1; begin < stop; ++index) {
        const std::size_t end = std::min(reply.find(',', begin), stop);
        if (index == record) return RecordSpan{begin, end};
        begin = end + 1;
    }
    return std::nullopt;
}

} // namespace

std::string withoutEcho(std::string_view reply) {
    // A CR in the first or second byte means there is no two-character code to remove, so the
    // reply stays as it is.
    if (reply.size() < 2 || reply[0] == '\r' || reply[1] == '\r') return std::string(reply);
    const std::size_t skip = reply.size() > 2 && reply[2] == ' ' ? 3 : 2;
    return std::string(reply.substr(skip));
}

std::string withoutRecord(std::string_view reply, int record) {
    const auto span = findRecord(reply, record);
    std::string out(reply);
    if (!span) return out;
    // The record's comma goes with it. The last record of a block without a trailing comma leaves
    // the CR in place.
    const std::size_t end = span->end < reply.size() && reply[span->end] == ',' ? span->end + 1 : span->end;
    out.erase(span->begin, end - span->begin);
    return out;
}

std::string withNonHexRecord(std::string_view reply, int record) {
    const auto span = findRecord(reply, record);
    std::string out(reply);
    if (span) out.replace(span->begin, span->end - span->begin, "XXXX");
    return out;
}

std::vector<std::string> splitIntoPieces(std::string_view reply, int pieceBytes) {
    // A pieceBytes below 1 is treated as 1, and an empty reply gives no pieces.
    const std::size_t size = static_cast<std::size_t>(std::max(1, pieceBytes));
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at < reply.size(); at += size)
        pieces.emplace_back(reply.substr(at, size));
    return pieces;
}

} // namespace talix::sim
