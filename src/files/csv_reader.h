#pragma once
// Reads a data file into a data set of origin "file": the status record from the
// information lines, one channel per column of the heading line (kinds by the
// title rule), the times and values of the data lines, and the fields of the
// operating-time line for the caller to attach once the data set is final.
//
// Every bad input ends in a failure with its reason, never in a crash or a hang:
// the limits below bound the time and memory an open can take.
#include "files/csv_skipped_lines.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace talix {

class DataSet;

// Largest file read at all.
inline constexpr std::int64_t kCsvMaxFileBytes = std::int64_t{1} << 30;
// Longest line, line end excluded. A day's remarks on the operating-time line for
// years of records stay far below it.
inline constexpr std::size_t kCsvMaxLineBytes = std::size_t{1} << 20;
// Most lines a file may have, information lines included.
inline constexpr int kCsvMaxLines = 1000001;
// Most columns of the heading line. Setting up a voltage or current column reads
// the settings store, so the count bounds that work too.
inline constexpr int kCsvMaxColumns = 256;
// Most values held for a file, time and run-marker channels included (about
// 9 bytes each): 1000001 lines of 18 value channels.
inline constexpr std::int64_t kCsvMaxStoredValues = 20000020;

enum class CsvReadError {
    None,
    NotCsvPath,      // the path does not hold ".csv"
    CannotRead,      // missing, not a regular file, unreadable
    FileTooLarge,    // more than kCsvMaxFileBytes
    NulByte,         // a NUL byte anywhere
    LineTooLong,     // a line of more than kCsvMaxLineBytes
    TooManyLines,    // more than kCsvMaxLines lines
    InvalidEncoding, // bytes that are not code page 932
    NoHeading,       // no line holds both "番号" and "日時"
    NoTimeColumn,    // the heading line has no "日時" column
    TooManyColumns,  // more than kCsvMaxColumns columns
    TooManyValues,   // more than kCsvMaxStoredValues values
    TooManyFields,   // a data line with more fields than the heading line
    BadTime,         // a time text that is not a date
    BadValue,        // a value that reads as infinite
    MissingTime,     // a data line with values but an empty time
    SpanTooLong,     // an operating-time record over more days than its table can hold
    LfLineEnds,      // no line ends but LF: lines end in CR LF (or CR), and an LF may stand inside a text
};

struct CsvReadResult {
    std::unique_ptr<DataSet> data; // none on failure
    // The fields of the operating-time line, when the file has one.
    std::optional<QStringList> opeTimeFields;
    CsvReadError error = CsvReadError::None;
    int line = 0; // 1-based line of the fault; 0 when it is not one line's
    // Data lines left out as damaged; the data set holds the points of the others.
    CsvSkippedLines skipped;
};

// What becomes of a data line that cannot be read at all (a time that is not a
// date, too many fields, bytes that are no text): a file fails to open at the
// first; a journal, whose lines a crash may have damaged, is read without them.
// Whatever the choice, a value that is not a number, a line without the fields of
// its values and a last line cut short are left out and told.
enum class CsvUnreadableLines { FailTheRead, LeaveOut };

// How the data lines of a large file are read: in `parts` stretches of at least
// minPartBytes (0: two for each thread), taken in turn by `threads` threads side by
// side (0: as many as the machine runs at once), so that a thread slowed by other
// work leaves more stretches to the others. The outcome does not depend on it.
struct CsvPartition {
    int parts = 0;
    std::int64_t minPartBytes = std::int64_t{2} << 20;
    int threads = 0;
};

// Reads the bytes of a file; fileName becomes the status record's others.
CsvReadResult readCsvBytes(std::string_view bytes, const QString& fileName,
                           const CsvPartition& partition = {},
                           CsvUnreadableLines unreadable = CsvUnreadableLines::FailTheRead);

// Reads a file from disk: a regular file whose path holds ".csv".
CsvReadResult readCsvFile(const QString& path, const CsvPartition& partition = {});

} // namespace talix
