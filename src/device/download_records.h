#pragma once
// The record-memory download: the block commands, collecting the records from
// their replies and putting a wrapped memory into chronological order.
#include <cstdint>
#include <optional>
#include <vector>

namespace talix {

class Transaction;
class RawCounts;

inline constexpr int kDownloadBlockPoints = 1000;

// One "21" line per block of 1000 memory positions (the last block shorter).
void addDownloadBlocks(Transaction& transaction, int points);

// Raw values of the records in the order read: hex digits 1-4 and 5-8 of each
// record (0 when a record has only four digits).
struct DownloadedRecords {
    std::vector<std::uint16_t> first;
    std::vector<std::uint16_t> second;
};

// The records of every "21" reply of the transaction, in order. None when a reply
// lacks the echo "21 " or its carriage return, when the number of records is not
// points, or when a record is empty, longer than 8 characters or not hexadecimal.
std::optional<DownloadedRecords> collectDownloadRecords(const Transaction& transaction, int points);

// After a wrap (loop count above 0, memory pointer P below the memory size M)
// the records P+1..M come first, then 1..P: oldest first.
void putInChronologicalOrder(DownloadedRecords& records, int loopCount, int memoryPointer, int recMaxPoint);

// Data1 and Data2 of the sensor data from the records.
void fillSensorData(const DownloadedRecords& records, RawCounts& sensor);

} // namespace talix
