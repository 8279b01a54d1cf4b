#pragma once
// The checks every line of a data file gets, in file order: the line count and
// length limits, NUL bytes, the encoding of the lines before the heading line, and
// where the heading line is.
//
// The heading line is the first line that holds both "番号" and "日時"; but a line
// whose first two fields are exactly "番号" and "日時" (the heading this program
// writes) is taken before it, so that a remark holding both words on the
// operating-time line cannot make a saved file unreadable.
#include "files/csv_fields.h"
#include "files/csv_reader.h"

#include <QString>

#include <string>
#include <string_view>

namespace talix {

class CsvLineChecks {
public:
    CsvLineChecks();

    // Checks the next line; false once a check has failed (error() tells which).
    bool add(std::string_view line);
    // The same for a line too long to be held (a source's cut line): holdsLf tells
    // whether the whole line holds an LF.
    bool addCut(bool holdsLf);
    // Lines checked elsewhere, after the heading line (the data lines, read in
    // parts): that many more lines, and the first fault among them unless it is
    // None, at faultLine. A fault of a line is counted with it; a fault of the
    // source comes after the lines it could read.
    void addCheckedLines(int lines, CsvReadError fault = CsvReadError::None, int faultLine = 0);
    // After the last line: the source's own failure, if any, and the heading.
    void finish(CsvReadError sourceError);

    int lineCount() const { return m_lineCount; }
    // 0-based line of a heading in the exact form; -1 while none is known.
    int exactHeading() const { return m_exact; }
    // 0-based line of the first line holding both words, when it came before any
    // exact heading; -1 otherwise.
    int containingHeading() const { return m_containing; }
    // After finish: the heading line, 0-based.
    int heading() const { return m_exact >= 0 ? m_exact : m_containing; }
    CsvReadError error() const { return m_error; }
    int errorLine() const { return m_errorLine; }

private:
    bool fail(CsvReadError error, int line);
    // The checks of the line count and the first line; false on a fault.
    bool count(bool holdsLf);

    QString m_numberName;
    QString m_dateName;
    std::string m_numberBytes;
    std::string m_dateBytes;
    CsvFieldSplitter m_splitter;
    int m_lineCount = 0;
    int m_exact = -1;
    int m_containing = -1;
    // A file whose lines end in LF only reads as one long first line; say so
    // instead of what that line then looks like.
    bool m_firstLineHoldsLf = false;
    CsvReadError m_error = CsvReadError::None;
    int m_errorLine = 0;
};

} // namespace talix
