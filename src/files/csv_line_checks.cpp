#include "files/csv_line_checks.h"

#include "core/cp932_codec.h"
#include "core/texts.h"

#include <cstring>

namespace talix {

// The heading words are kept both as text and as CP932 bytes, so an exact heading can be matched
// on raw bytes without decoding.
CsvLineChecks::CsvLineChecks()
    : m_numberName(Texts::numberName(Wording::Japanese)), m_dateName(Texts::dateTimeName(Wording::Japanese)) {
    appendCp932(m_numberBytes, m_numberName);
    appendCp932(m_dateBytes, m_dateName);
}

bool CsvLineChecks::fail(CsvReadError error, int line) {
    const bool lfOnly = m_firstLineHoldsLf && m_lineCount <= 1;
    m_error = lfOnly ? CsvReadError::LfLineEnds : error;
    m_errorLine = lfOnly ? 0 : line;
    return false;
}

bool CsvLineChecks::count(bool holdsLf) {
    if (m_error != CsvReadError::None) return false;
    if (m_lineCount++ == 0) m_firstLineHoldsLf = holdsLf;
    if (m_lineCount > kCsvMaxLines) return fail(CsvReadError::TooManyLines, m_lineCount);
    return true;
}

bool CsvLineChecks::addCut(bool holdsLf) {
    // A cut line always fails as too long once it is counted; the && keeps a TooManyLines failure
    // from count from being overwritten.
    return count(holdsLf) && fail(CsvReadError::LineTooLong, m_lineCount);
}

void CsvLineChecks::addCheckedLines(int lines, CsvReadError fault, int faultLine) {
    if (m_error != CsvReadError::None) return;
    m_lineCount += lines;
    if (fault != CsvReadError::None) fail(fault, faultLine);
}

bool CsvLineChecks::add(std::string_view line) {
    const int index = m_lineCount;
    if (!count(index == 0 && std::memchr(line.data(), '\n', line.size()) != nullptr)) return false;
    if (line.size() > kCsvMaxLineBytes) return fail(CsvReadError::LineTooLong, m_lineCount);
    if (std::memchr(line.data(), '\0', line.size()) != nullptr)
        return fail(CsvReadError::NulByte, m_lineCount);
    if (m_exact >= 0) return true; // only the limits are left to check
    if (!line.empty() && (line[0] == m_numberBytes[0] || line[0] == '"')) {
        const auto& fields = m_splitter.split(line);
        if (fields.size() >= 2 && fields[0] == m_numberBytes && fields[1] == m_dateBytes) m_exact = index;
    }
    // Once any heading is known, later lines are no longer decoded, so the encoding is checked
    // only up to the heading.
    if (m_containing >= 0 || m_exact >= 0) return true;
    const std::optional<QString> text = decodeCp932(line);
    if (!text) return fail(CsvReadError::InvalidEncoding, m_lineCount);
    if (text->contains(m_numberName) && text->contains(m_dateName)) m_containing = index;
    return true;
}

void CsvLineChecks::finish(CsvReadError sourceError) {
    if (m_error != CsvReadError::None) return;
    if (sourceError != CsvReadError::None) {
        fail(sourceError, m_lineCount + 1);
        return;
    }
    // A single counted line holding an LF fails here even when it held both heading words, and
    // fail then reports it as LfLineEnds.
    if (heading() < 0 || (m_firstLineHoldsLf && m_lineCount == 1)) fail(CsvReadError::NoHeading, 0);
}

} // namespace talix
