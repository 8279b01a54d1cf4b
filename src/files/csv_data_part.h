#pragma once
// The data lines of one stretch of a file, read on their own so that the
// stretches of a large file can be read side by side: the points go into the
// given channels, the lines are counted and get the checks every line gets, and
// the first fault of the file's checks and the first error of a data line are
// kept, with lines counted from the stretch's first line as 1.
#include "files/csv_data_lines.h"

namespace talix {

class CsvLineSource;

class CsvDataPart {
public:
    // storedLines: the lines after which the points are no longer read, only the
    // lines checked (the values a file may hold).
    CsvDataPart(const CsvDataColumns& columns, CsvPointChannels points, int storedLines);

    // Reads the source's lines up to its end, the first fault, or one line more
    // than a file may have.
    void read(CsvLineSource& source);

    // Lines read, a faulty one included.
    int lines() const { return m_lines; }
    // The first fault of the file's checks: a line too long or holding a NUL byte
    // at faultLine, or the source's own failure after the lines it read.
    CsvReadError fault() const { return m_fault; }
    int faultLine() const { return m_faultLine; }
    bool faultOfSource() const { return m_faultOfSource; }
    // The first data line that could not be read.
    CsvReadError dataError() const { return m_dataError; }
    int dataErrorLine() const { return m_dataErrorLine; }
    const CsvTimeSpan& span() const { return m_reader.span(); }
    // Data lines left out, counted as the faults are.
    const CsvSkippedLines& skipped() const { return m_reader.skipped(); }

private:
    // Counts and checks a line and reads it while points are read; false once the
    // reading ends.
    bool take(const CsvScannedLine& line, bool tooLong);
    // The same for a last line without its line end.
    bool takeUnended(std::string_view line);

    CsvDataLineReader m_reader;
    CsvLineScanner m_scanner;
    int m_storedLines;
    bool m_storing = true;
    int m_lines = 0;
    CsvReadError m_fault = CsvReadError::None;
    int m_faultLine = 0;
    bool m_faultOfSource = false;
    CsvReadError m_dataError = CsvReadError::None;
    int m_dataErrorLine = 0;
};

} // namespace talix
