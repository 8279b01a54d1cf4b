#pragma once
// The data lines of a file: one point a line, the time column read as a general
// date, the value columns by the leading-number rule. Works on the bytes as they
// are: the data lines are ASCII, and where they are not (after checking that they
// are code page 932), "," and '"' still never occur inside a character, and no
// character but ASCII can continue a date or a number.
#include "core/day_time.h"
#include "files/csv_fields.h"
#include "files/csv_reader.h"

#include <string_view>
#include <vector>

namespace talix {

class DataSet;
class Channel;
class CsvLineSource;

struct CsvDataColumns {
    int fieldCount = 0;             // fields of the heading line
    int timeColumn = 0;             // 0-based
    std::vector<int> valueColumns;  // 0-based, in channel order
    std::vector<Channel*> channels; // the channel of each value column
};

struct CsvDataLinesResult {
    CsvReadError error = CsvReadError::None;
    int line = 0; // 1-based line number in the file
    // Of the points read: the line of the time farthest from the mean time (the
    // one that stands out when a stray date stretches the record).
    int outlyingLine = 0;
};

// Reads data lines one at a time into the data set's time and run-marker channels
// and the given value channels. Empty lines, and lines whose fields are all empty
// (what a spreadsheet leaves below a table), carry no point and are skipped; a
// line with values but no time is an error.
class CsvDataLineReader {
public:
    CsvDataLineReader(const CsvDataColumns& columns, DataSet& data);
    // Reads line lineNumber (1-based) of the file; the first error ends the reading.
    CsvReadError add(std::string_view line, int lineNumber);
    // Of the points read: the line of the time farthest from the mean time.
    int outlyingLine() const;

private:
    const CsvDataColumns& m_columns;
    DataSet& m_data;
    CsvFieldSplitter m_splitter;
    GeneralDateReader m_dates;
    // The earliest and the latest time with their lines, and the mean.
    long long m_count = 0;
    double m_origin = 0.0;
    double m_sum = 0.0;
    double m_earliest = 0.0;
    double m_latest = 0.0;
    int m_earliestLine = 0;
    int m_latestLine = 0;
};

// Reads the rest of the source's lines, the first of which is line firstLine of
// the file and the last at most line lastLine, into the data set's time and
// run-marker channels and the given value channels. Empty lines, and lines whose
// fields are all empty (what a spreadsheet leaves below a table), carry no point
// and are skipped; a line with values but no time is an error.
CsvDataLinesResult readCsvDataLines(CsvLineSource& source, int firstLine, int lastLine,
                                    const CsvDataColumns& columns, DataSet& data);

// The number a value field holds, by the leading-number rule.
double readCsvValue(std::string_view field);

} // namespace talix
