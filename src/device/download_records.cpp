/*
 * Turns the logger's record memory into sensor data. addDownloadBlocks queues one "21" block read
 * per 1000 positions. collectDownloadRecords walks the replies of those reads in transaction order
 * and splits each one into comma-separated records of up to eight hex digits.
 * putInChronologicalOrder then rotates a wrapped memory so the oldest record comes first, and
 * fillSensorData appends both halves to the raw counts. The two record vectors are all that passes
 * between these calls; appendRecord pushes to both or to neither, so they always keep the same
 * length.
 */
#include "device/download_records.h"

#include "device/command_codes.h"
#include "device/command_line_builder.h"
#include "device/job_recipe.h"
#include "device/reply_field.h"
#include "device/transaction.h"
#include "model/raw_counts.h"

#include <algorithm>

namespace talix {

namespace {

// One record: 1 to 8 hex digits.
bool appendRecord(QStringView record, DownloadedRecords& out) {
    // An empty record, or one longer than eight characters, cannot be split into two 16-bit
    // halves, so the whole download fails.
    if (record.isEmpty() || record.size() > 8) return false;
    // The split is at four digits: "00A1002B" gives first 0x00A1 and second 0x002B, while "12"
    // sets only the first half and leaves the second at 0.
    const std::optional<std::uint32_t> first = hexNumber(record.left(4));
    std::optional<std::uint32_t> second = 0;
    if (record.size() > 4) second = hexNumber(record.mid(4));
    // A carriage return inside a record is no digit (hexNumber would skip a trailing one).
    if (!first || !second || record.contains(QLatin1Char('\r'))) return false;
    out.first.push_back(static_cast<std::uint16_t>(*first));
    out.second.push_back(static_cast<std::uint16_t>(*second));
    return true;
}

// The records of one block reply, or false when the reply is malformed.
bool collectBlock(const QString& reply, int points, DownloadedRecords& out) {
    // A reply without the echo or without its line end is taken as malformed and fails the
    // download.
    if (!reply.contains(QLatin1String("21 ")) || !reply.contains(QLatin1Char('\r'))) return false;
    // The second space-separated piece, up to its first carriage return.
    const qsizetype firstSpace = reply.indexOf(QLatin1Char(' '));
    // Example: "21 0001,0002,\r" gives the piece "0001,0002,", and after the trailing comma is
    // chopped, the records "0001" and "0002".
    QStringView piece = QStringView(reply).mid(firstSpace + 1);
    if (const qsizetype space = piece.indexOf(QLatin1Char(' ')); space >= 0) piece = piece.left(space);
    if (const qsizetype cr = piece.indexOf(QLatin1Char('\r')); cr >= 0) piece = piece.left(cr);
    // A block ends with a comma whether or not the logger sent one.
    if (piece.endsWith(QLatin1Char(','))) piece.chop(1);
    qsizetype start = 0;
    for (;;) {
        // Checked before each record, so a reply that would push the total past points fails at
        // once instead of growing the vectors.
        if (static_cast<int>(out.first.size()) >= points) return false; // more records than recorded
        const qsizetype comma = piece.indexOf(QLatin1Char(','), start);
        // A negative comma takes the rest of the piece as the last record. An empty piece, or two
        // commas in a row, give an empty record, which appendRecord rejects.
        const QStringView record = piece.mid(start, comma < 0 ? -1 : comma - start);
        if (!appendRecord(record, out)) return false;
        if (comma < 0) return true;
        start = comma + 1;
    }
}

} // namespace

void addDownloadBlocks(Transaction& transaction, int points) {
    // Example: 2500 points give the blocks 1-1000, 1001-2000 and 2001-2500, while zero or negative
    // points add no command at all.
    for (int first = 1; first <= points; first += kDownloadBlockPoints) {
        const int last = std::min(first + kDownloadBlockPoints - 1, points);
        addCommand(transaction, wire::kReadRecords, blockParameter(first, last));
    }
}

std::optional<DownloadedRecords> collectDownloadRecords(const Transaction& transaction, int points) {
    DownloadedRecords records;
    // Negative points are refused before reserving. Zero points succeed only when no "21" reply
    // exists, because the check in collectBlock fails on the first record.
    if (points < 0) return std::nullopt;
    records.first.reserve(static_cast<std::size_t>(points));
    records.second.reserve(static_cast<std::size_t>(points));
    for (int i = 0; i <= transaction.count(); ++i) {
        const Command& item = transaction.item(i);
        // Only block reads count; any other command in the transaction is skipped.
        if (item.code != wire::kReadRecords) continue;
        if (!collectBlock(item.reply, points, records)) return std::nullopt;
    }
    // Fewer records than points means a block came back short, and that also fails.
    if (static_cast<int>(records.first.size()) != points) return std::nullopt;
    return records;
}

void putInChronologicalOrder(DownloadedRecords& records, int loopCount, int memoryPointer, int recMaxPoint) {
    // There is nothing to rotate when the memory never wrapped, or when the pointer is zero or at
    // or past the end of memory.
    if (loopCount <= 0 || memoryPointer >= recMaxPoint || memoryPointer <= 0) return;
    const auto pointer = static_cast<std::size_t>(memoryPointer);
    // A pointer beyond the records actually read would rotate past the end, so the order is left
    // as read.
    if (pointer > records.first.size()) return;
    // Example: with memory size 5 and pointer 2, records 1..5 become 3,4,5,1,2. Both halves rotate
    // by the same amount, so they stay paired.
    std::rotate(records.first.begin(), records.first.begin() + static_cast<std::ptrdiff_t>(pointer),
                records.first.end());
    std::rotate(records.second.begin(), records.second.begin() + static_cast<std::ptrdiff_t>(pointer),
                records.second.end());
}

// Appends rather than replaces, so each download needs fresh raw counts.
void fillSensorData(const DownloadedRecords& records, RawCounts& sensor) {
    sensor.first.reserve(static_cast<int>(records.first.size()));
    sensor.second.reserve(static_cast<int>(records.second.size()));
    for (const std::uint16_t v : records.first)
        sensor.first.append(v);
    for (const std::uint16_t v : records.second)
        sensor.second.append(v);
}

} // namespace talix
