#pragma once
// The data lines of a file, everything after its heading line. A large file's
// are read in parts side by side, each part a stretch of whole lines with
// channels of its own, the parts' points then joined in file order. The outcome
// is the one of reading the lines one after another: the first fault in file
// order, with its line, wins.
#include "files/csv_data_lines.h"

namespace talix {

class CsvLineSource;
class DataSet;

struct CsvDataRegion {
    // Lines after the heading line as the checks count them: up to and with the
    // first faulty one, or up to a fault of the source.
    int lines = 0;
    // The first fault of the checks every line gets, and its line in the file.
    CsvReadError fault = CsvReadError::None;
    int faultLine = 0;
    // The first data line that could not be read, and its line in the file.
    CsvReadError dataError = CsvReadError::None;
    int dataErrorLine = 0;
    CsvTimeSpan span;        // lines in the file
    CsvSkippedLines skipped; // lines in the file
};

// Reads the rest of the source's lines, which follow the heading line headingLine,
// into the data set: its time channel, the value channels of the columns and its
// run markers. The points are all there only when there was neither a fault nor a
// data error.
CsvDataRegion readCsvDataRegion(CsvLineSource& source, int headingLine, const CsvDataColumns& columns,
                                DataSet& data, const CsvPartition& partition);

} // namespace talix
