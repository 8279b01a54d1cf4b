#include "files/csv_data_part.h"

#include "files/csv_lines.h"

#include <cstring>

namespace talix {

CsvDataPart::CsvDataPart(const CsvDataColumns& columns, CsvPointChannels points, int storedLines)
    : m_reader(columns, std::move(points)), m_storedLines(storedLines) {}

void CsvDataPart::read(CsvLineSource& source) {
    bool storing = true;
    std::string_view line;
    while (source.next(line)) {
        // One line more than any file may have: the count alone decides.
        if (++m_lines > kCsvMaxLines) return;
        if (source.lineCut()) {
            m_fault = CsvReadError::LineTooLong;
            m_faultLine = m_lines;
            return;
        }
        if (storing && m_lines > m_storedLines) storing = false;
        const CsvReadError error = storing ? m_reader.add(line, m_lines)
                                   : std::memchr(line.data(), '\0', line.size()) != nullptr
                                       ? CsvReadError::NulByte
                                       : CsvReadError::None;
        if (error == CsvReadError::NulByte) {
            m_fault = error;
            m_faultLine = m_lines;
            return;
        }
        if (error != CsvReadError::None) {
            m_dataError = error;
            m_dataErrorLine = m_lines;
            storing = false;
        }
    }
    if (source.error() != CsvReadError::None) {
        m_fault = source.error();
        m_faultLine = m_lines + 1;
        m_faultOfSource = true;
    }
}

} // namespace talix
