#pragma once
// The data lines of a file: one point a line, the time column read as a general
// date, the value columns by the leading-number rule. Works on the bytes as they
// are: the data lines are ASCII, and where they are not (after checking that they
// are code page 932), "," and '"' still never occur inside a character, and no
// character but ASCII can continue a date or a number.
#include "core/day_time.h"
#include "files/csv_fields.h"
#include "files/csv_line_scanner.h"
#include "files/csv_reader.h"
#include "files/csv_time_span.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace talix {

class Channel;

struct CsvDataColumns {
    int fieldCount = 0;             // fields of the heading line
    int timeColumn = 0;             // 0-based
    std::vector<int> valueColumns;  // 0-based, in channel order
    std::vector<Channel*> channels; // the data set's channel of each value column
    CsvUnreadableLines unreadable = CsvUnreadableLines::FailTheRead;
};

// Where the points of data lines go: a time channel and one channel per value
// column, in the columns' order.
struct CsvPointChannels {
    Channel* times = nullptr;
    std::vector<Channel*> values;
};

// Reads data lines one at a time into the given channels. Empty lines, and lines
// whose fields are all empty (what a spreadsheet leaves below a table), carry no
// point and are skipped; a line with values but no time is an error. A line
// whose value is not wholly a number, or that lacks the field of a value, adds
// no point and is told among the skipped lines.
class CsvDataLineReader {
public:
    CsvDataLineReader(const CsvDataColumns& columns, CsvPointChannels points);
    // Reads a line; lineNumber is where the span counts it. The first error ends
    // the reading. A line that holds a NUL byte is NulByte before anything else.
    CsvReadError add(std::string_view line, int lineNumber);
    // The same for a line a scanner found.
    CsvReadError add(const CsvScannedLine& line, int lineNumber);
    // The last line of the bytes, which lacks its line end: a line cut short adds
    // no point, and is told among the skipped lines unless it holds nothing.
    void addCut(std::string_view line, int lineNumber);
    // The times read and their lines.
    const CsvTimeSpan& span() const { return m_span; }
    const CsvSkippedLines& skipped() const { return m_skipped; }

private:
    // A line that cannot be read at all: the error, or none when such lines are left out.
    CsvReadError unreadable(CsvReadError error, int lineNumber);
    // Reads the value fields into values; false, with the line told, when one is missing or no number.
    template <typename FieldAt>
    bool readValues(std::size_t fields, FieldAt&& fieldAt, double* values, int lineNumber,
                    CsvReadError& error);
    CsvReadError addAnyLine(std::string_view line, int lineNumber);
    // A plain line whose commas are known.
    CsvReadError readPlain(std::string_view line, const std::uint32_t* commaAt, std::size_t commas,
                           int lineNumber);
    // A time field; false when it is not a date.
    bool readTime(std::string_view field, double& time);
    bool readAnyTime(std::string_view field, double& time);
    CsvReadError append(double time, const double* values, int lineNumber);

    const CsvDataColumns& m_columns;
    CsvPointChannels m_points;
    CsvFieldSplitter m_splitter;
    CsvLineScanner m_scanner;
    GeneralDateReader m_dates;
    // The date of the last time read here, "yyyy/mm/dd" as its first eight bytes
    // and its last two (none yet: no date has those bytes), and the seconds from
    // the origin to its midnight.
    std::uint64_t m_date = 0;
    std::uint16_t m_dayOfDate = 0;
    std::int64_t m_dayStartSeconds = 0;
    CsvTimeSpan m_span;
    CsvSkippedLines m_skipped;
    // Fields a line needs for its values: one past the last value column.
    std::size_t m_valueFields = 0;
};

// The number a value field holds, by the leading-number rule.
double readCsvValue(std::string_view field);
// The same when the field is wholly a number; false for any other field.
bool readCsvNumber(std::string_view field, double& value);

} // namespace talix
