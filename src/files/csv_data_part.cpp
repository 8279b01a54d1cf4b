/*
 * Counts and checks the lines of one stretch and stores their points until storedLines is passed.
 * read asks the source for batches of whole lines first and falls back to single lines. Each line
 * goes through take, or takeUnended for an unended last line, which advances m_lines and says
 * whether reading goes on. A fault ends the reading, while a data error only stops the storing and
 * keeps later lines counted.
 */
#include "files/csv_data_part.h"

#include "files/csv_lines.h"

#include <cstring>

namespace talix {

CsvDataPart::CsvDataPart(const CsvDataColumns& columns, CsvPointChannels points, int storedLines)
    : m_reader(columns, std::move(points)), m_storedLines(storedLines) {}

void CsvDataPart::read(CsvLineSource& source) {
    std::string_view lines;
    std::string_view text;
    for (;;) {
        // Whole CR-ended lines come in batches through the scanner; only when the source has no
        // such batch is a single line asked for.
        if (source.nextLines(lines)) {
            const bool more = m_scanner.forEachLine(lines, [this](const CsvScannedLine& line) {
                return take(line, line.text.size() > kCsvMaxLineBytes);
            });
            if (!more) return;
            continue;
        }
        if (!source.next(text)) break;
        // An unended last line that was not cut is still stored; a cut one goes on to take to be
        // reported as too long.
        if (source.lineUnended() && !source.lineCut()) {
            if (!takeUnended(text)) return;
            continue;
        }
        CsvScannedLine line;
        line.text = text;
        line.special = true; // read the long way
        if (!take(line, source.lineCut())) return;
    }
    if (source.error() != CsvReadError::None) {
        m_fault = source.error();
        // The source failed after m_lines good lines, so the fault is placed on the next line.
        m_faultLine = m_lines + 1;
        m_faultOfSource = true;
    }
}

bool CsvDataPart::takeUnended(std::string_view line) {
    if (++m_lines > kCsvMaxLines) return false;
    // Once past storedLines, storing stays off for the rest of the stretch.
    if (m_storing && m_lines > m_storedLines) m_storing = false;
    if (m_storing) m_reader.addCut(line, m_lines);
    return true;
}

[[gnu::always_inline]] inline bool CsvDataPart::take(const CsvScannedLine& line, bool tooLong) {
    // One line more than any file may have: the count alone decides.
    if (++m_lines > kCsvMaxLines) return false;
    if (tooLong) {
        m_fault = CsvReadError::LineTooLong;
        m_faultLine = m_lines;
        return false;
    }
    if (m_storing && m_lines > m_storedLines) m_storing = false;
    CsvReadError error = CsvReadError::None;
    if (m_storing)
        error = m_reader.add(line, m_lines);
    else if (line.special && std::memchr(line.text.data(), '\0', line.text.size()) != nullptr)
        error = CsvReadError::NulByte;
    // A NUL byte ends the reading like a fault, whether the reader found it or the special-line
    // scan did.
    if (error == CsvReadError::NulByte) {
        m_fault = error;
        m_faultLine = m_lines;
        return false;
    }
    // Other reader errors keep only the first one and stop storing, but later lines are still
    // counted and checked.
    if (error != CsvReadError::None) {
        m_dataError = error;
        m_dataErrorLine = m_lines;
        m_storing = false;
    }
    return true;
}

} // namespace talix
