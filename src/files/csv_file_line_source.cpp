#include "files/csv_file_line_source.h"

#include <cstring>

namespace talix {

CsvFileLineSource::CsvFileLineSource(QFile& file) : m_file(file), m_buffer(new char[kBufferBytes]) {}

bool CsvFileLineSource::next(std::string_view& line) {
    if (m_error != CsvReadError::None) return false;
    for (;;) {
        const char* start = m_buffer.get() + m_begin;
        const std::size_t available = m_end - m_begin;
        const auto* cr = static_cast<const char*>(std::memchr(start, '\r', available));
        // A CR at the very end of what was read may still be followed by its LF.
        const bool complete = cr != nullptr && (cr + 1 != start + available || m_atEnd);
        if (complete) {
            const auto length = static_cast<std::size_t>(cr - start);
            line = std::string_view(start, length);
            m_begin += length + 1;
            if (m_begin < m_end && m_buffer[m_begin] == '\n') ++m_begin;
            return true;
        }
        if (cr == nullptr && available > kCsvMaxLineBytes) {
            m_error = CsvReadError::LineTooLong;
            return false;
        }
        if (cr == nullptr && m_atEnd) {
            if (available == 0) return false;
            line = std::string_view(start, available);
            m_begin = m_end;
            return true;
        }
        if (!fill()) return false;
    }
}

bool CsvFileLineSource::restart() {
    m_begin = m_end = 0;
    m_bytesRead = 0;
    m_atEnd = false;
    m_error = CsvReadError::None;
    if (m_file.seek(0)) return true;
    m_error = CsvReadError::CannotRead;
    return false;
}

// Moves the bytes not handed out to the front and reads more behind them.
bool CsvFileLineSource::fill() {
    const std::size_t kept = m_end - m_begin;
    if (kept >= kBufferBytes) { // a line longer than the buffer
        m_error = CsvReadError::LineTooLong;
        return false;
    }
    std::memmove(m_buffer.get(), m_buffer.get() + m_begin, kept);
    m_begin = 0;
    m_end = kept;
    const qint64 n = m_file.read(m_buffer.get() + m_end, static_cast<qint64>(kBufferBytes - m_end));
    if (n < 0) {
        m_error = CsvReadError::CannotRead;
        return false;
    }
    if (n == 0) m_atEnd = true;
    m_end += static_cast<std::size_t>(n);
    m_bytesRead += n;
    if (m_bytesRead > kCsvMaxFileBytes) {
        m_error = CsvReadError::FileTooLarge;
        return false;
    }
    return true;
}

} // namespace talix
