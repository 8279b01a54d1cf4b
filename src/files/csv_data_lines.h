#pragma once
// The data lines of a file: one point a line, the time column read as a general
// date, the value columns by the leading-number rule. Works on the bytes as they
// are: the data lines are ASCII, and where they are not (after checking that they
// are code page 932), "," and '"' still never occur inside a character, and no
// character but ASCII can continue a date or a number.
#include "core/day_time.h"
#include "files/csv_fields.h"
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
};

// Where the points of data lines go: a time channel and one channel per value
// column, in the columns' order.
struct CsvPointChannels {
    Channel* times = nullptr;
    std::vector<Channel*> values;
};

// Reads data lines one at a time into the given channels. Empty lines, and lines
// whose fields are all empty (what a spreadsheet leaves below a table), carry no
// point and are skipped; a line with values but no time is an error.
class CsvDataLineReader {
public:
    CsvDataLineReader(const CsvDataColumns& columns, CsvPointChannels points);
    // Reads a line; lineNumber is where the span counts it. The first error ends
    // the reading. A line that holds a NUL byte is NulByte before anything else.
    CsvReadError add(std::string_view line, int lineNumber);
    // The times read and their lines.
    const CsvTimeSpan& span() const { return m_span; }

private:
    // A line of printable ASCII without quotes, as the files hold them: read in one
    // pass over its bytes. False, with nothing read, for any other line.
    bool addPlain(std::string_view line, int lineNumber, CsvReadError& error);
    CsvReadError addAnyLine(std::string_view line, int lineNumber);
    std::optional<double> readTime(std::string_view field);
    CsvReadError append(double time, const double* values, int lineNumber);

    const CsvDataColumns& m_columns;
    CsvPointChannels m_points;
    CsvFieldSplitter m_splitter;
    GeneralDateReader m_dates;
    // The date of the last time in the form "yyyy/mm/dd hh:nn:ss" and the seconds
    // from the origin to its midnight.
    std::array<char, 10> m_day{};
    std::int64_t m_dayStartSeconds = -1;
    bool m_dayKnown = false;
    std::array<std::uint32_t, kCsvMaxColumns + 1> m_commas{}; // of a plain line
    CsvTimeSpan m_span;
};

// The number a value field holds, by the leading-number rule.
double readCsvValue(std::string_view field);

} // namespace talix
