/*
 * Serves lines from memory: a CsvLineCursor walks this source's slice, while offsets, size, line
 * searches and sub-ranges refer to the whole buffer.
 */
#include "files/csv_bytes_line_source.h"

#include <algorithm>

namespace talix {

bool CsvBytesLineSource::next(std::string_view& line) {
    if (lineCut() || !m_cursor.next(line)) return false;
    setLineUnended(m_cursor.lastUnended());
    // Over-long lines go to cutLine; the flag is set only for a line starting at the buffer's
    // first byte that has a line feed inside it.
    if (line.size() <= kCsvMaxLineBytes) return true;
    const bool first = line.data() == m_bytes.data();
    return cutLine(line, first && std::memchr(line.data(), '\n', line.size()) != nullptr);
}

bool CsvBytesLineSource::restart() {
    m_cursor = CsvLineCursor(part());
    clearCut();
    return true;
}

std::int64_t CsvBytesLineSource::lineStartAfter(std::int64_t offset, std::int64_t limit) {
    const auto from = static_cast<std::size_t>(offset);
    if (from >= m_bytes.size()) return -1;
    const std::size_t end = std::min(m_bytes.size(), from + static_cast<std::size_t>(limit));
    const auto* cr = static_cast<const char*>(std::memchr(m_bytes.data() + from, '\r', end - from));
    if (cr == nullptr) return -1;
    // The next line starts after the CR, and after an LF that directly follows it; "a\r\nb"
    // searched from 0 gives 3.
    auto start = static_cast<std::size_t>(cr - m_bytes.data()) + 1;
    if (start < m_bytes.size() && m_bytes[start] == '\n') ++start;
    return static_cast<std::int64_t>(start);
}

std::unique_ptr<CsvLineSource> CsvBytesLineSource::range(std::int64_t from, std::int64_t to) const {
    // A negative to means the end of the buffer.
    const std::size_t end = to < 0 ? m_bytes.size() : static_cast<std::size_t>(to);
    return std::unique_ptr<CsvLineSource>(
        new CsvBytesLineSource(m_bytes, static_cast<std::size_t>(from), end));
}

} // namespace talix
