/*
 * Hands out the CR-ended lines of a file, or of a byte range of it, reading with pread at explicit
 * offsets into a buffer that grows as lines need. Several sources made by range can therefore
 * share one handle. next gives single lines, and nextLines gives every whole line the buffer
 * holds. Both call fill for more bytes and stop after a read error or a cut line. lineStartAfter
 * finds line starts at which ranges may begin.
 */
#include "files/csv_file_line_source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace talix {

namespace {

constexpr std::size_t kScanBytes = std::size_t{1} << 16;

} // namespace

// The handle and size are taken once here; m_to below 0 means the source reads to the file's end.
CsvFileLineSource::CsvFileLineSource(QFile& file, std::int64_t from, std::int64_t to)
    : m_file(file), m_handle(file.handle()), m_size(file.size()), m_from(from), m_to(to),
      m_buffer(new char[kFirstPieceBytes]), m_position(from) {}

bool CsvFileLineSource::next(std::string_view& line) {
    if (m_error != CsvReadError::None || lineCut()) return false;
    for (;;) {
        const char* start = m_buffer.get() + m_begin;
        const std::size_t available = m_end - m_begin;
        const auto* cr = static_cast<const char*>(std::memchr(start, '\r', available));
        const std::size_t length = cr != nullptr ? static_cast<std::size_t>(cr - start) : available;
        // Only the file's first line, in a source starting at offset 0, is looked at for LF.
        const bool first = !m_lineHandedOut && m_from == 0;
        if (length > kCsvMaxLineBytes) {
            // Too long, whatever follows: only its first bytes are handed out.
            line = std::string_view(start, length);
            m_lineHandedOut = true;
            // For that first line, whether an LF lies inside it or before its coming CR is handed
            // to cutLine.
            const bool lf = first && (std::memchr(start, '\n', length) != nullptr ||
                                      (cr == nullptr && !m_atEnd && lfBeforeLineEnd(m_position)));
            return cutLine(line, lf);
        }
        // A CR at the very end of what was read may still be followed by its LF.
        if (cr != nullptr && (cr + 1 != start + available || m_atEnd)) {
            line = std::string_view(start, length);
            m_begin += length + 1;
            // A CR alone or a CR LF ends a line; the LF is skipped so it does not start the next
            // one.
            if (m_begin < m_end && m_buffer[m_begin] == '\n') ++m_begin;
            m_lineHandedOut = true;
            setLineUnended(false);
            return true;
        }
        // At the end, bytes without a CR form an unended last line; none left means the source is
        // done.
        if (cr == nullptr && m_atEnd) {
            if (available == 0) return false;
            line = std::string_view(start, available);
            m_begin = m_end;
            m_lineHandedOut = true;
            setLineUnended(true);
            return true;
        }
        // fill fails on a read error or the file-size limit, and those end the lines here.
        if (!fill()) return false;
    }
}

bool CsvFileLineSource::nextLines(std::string_view& lines) {
    if (m_error != CsvReadError::None || lineCut()) return false;
    for (;;) {
        const char* start = m_buffer.get() + m_begin;
        const std::size_t available = m_end - m_begin;
        // The last CR that surely ends a line: one on the last byte read may still
        // be followed by its LF.
        std::size_t looked = available;
        if (looked > 0 && !m_atEnd && start[looked - 1] == '\r') --looked;
        const auto* cr = static_cast<const char*>(memrchr(start, '\r', looked));
        if (cr != nullptr) {
            auto length = static_cast<std::size_t>(cr - start) + 1;
            // The LF of a CR LF pair belongs to the batch, so the next batch starts on a line's
            // first byte.
            if (length < available && start[length] == '\n') ++length;
            lines = std::string_view(start, length);
            m_begin += length;
            m_lineHandedOut = true;
            return true;
        }
        // More than a line's worth without a CR is left to next, which reports it as too long; an
        // end without a CR is also left to next, as an unended line.
        if (available > kCsvMaxLineBytes || m_atEnd || !fill()) return false;
    }
}

bool CsvFileLineSource::restart() {
    // Back to the range's first byte with all state cleared, so the lines can be read again from
    // the start.
    m_begin = m_end = 0;
    m_position = m_from;
    m_atEnd = false;
    m_lineHandedOut = false;
    m_error = CsvReadError::None;
    clearCut();
    return true;
}

// Moves the bytes not handed out to the front and reads more behind them, in a
// larger buffer when they fill most of it.
bool CsvFileLineSource::fill() {
    constexpr std::size_t kLeastRead = std::size_t{1} << 16;
    const std::size_t kept = m_end - m_begin; // at most a line and its CR
    // For example, with m_capacity 65536 and 10 bytes kept, 10 + 65536 exceeds 65536. The buffer
    // grows to max(131072, 65546) = 131072, but never past kPieceBytes.
    if (kept + kLeastRead > m_capacity) {
        const std::size_t capacity = std::min(kPieceBytes, std::max(2 * m_capacity, kept + kLeastRead));
        std::unique_ptr<char[]> larger(new char[capacity]);
        std::memcpy(larger.get(), m_buffer.get() + m_begin, kept);
        m_buffer = std::move(larger);
        m_capacity = capacity;
    } else {
        std::memmove(m_buffer.get(), m_buffer.get() + m_begin, kept);
    }
    m_begin = 0;
    m_end = kept;
    std::size_t wanted = m_capacity - m_end;
    // A bounded range never reads past m_to, so ranges do not overlap.
    if (m_to >= 0)
        wanted = static_cast<std::size_t>(std::min<std::int64_t>(
            static_cast<std::int64_t>(wanted), std::max<std::int64_t>(0, m_to - m_position)));
    const std::int64_t n = wanted == 0 ? 0 : readAt(m_position, m_buffer.get() + m_end, wanted);
    if (n < 0) {
        m_error = CsvReadError::CannotRead;
        return false;
    }
    // A read of 0 bytes, including one with nothing wanted, marks the end.
    if (n == 0) m_atEnd = true;
    m_end += static_cast<std::size_t>(n);
    m_position += n;
    // The check uses the file position, so it trips once the bytes read pass kCsvMaxFileBytes.
    if (m_position > kCsvMaxFileBytes) {
        m_error = CsvReadError::FileTooLarge;
        return false;
    }
    return true;
}

std::int64_t CsvFileLineSource::readAt(std::int64_t at, char* into, std::size_t bytes) const {
    if (m_handle < 0) return -1;
    for (;;) {
        // A read interrupted by a signal is retried; any other failure is -1.
        const ssize_t n = ::pread(m_handle, into, bytes, static_cast<off_t>(at));
        if (n >= 0) return n;
        if (errno != EINTR) return -1;
    }
}

// True only when an LF comes before the next CR from at; the file end, the range end, a read error
// or the size limit all give false.
bool CsvFileLineSource::lfBeforeLineEnd(std::int64_t at) const {
    std::unique_ptr<char[]> scan(new char[kScanBytes]);
    for (;;) {
        std::size_t wanted = kScanBytes;
        if (m_to >= 0)
            wanted = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(wanted),
                                                                     std::max<std::int64_t>(0, m_to - at)));
        const std::int64_t n = wanted == 0 ? 0 : readAt(at, scan.get(), wanted);
        if (n <= 0 || at > kCsvMaxFileBytes) return false;
        for (std::int64_t i = 0; i < n; ++i) {
            if (scan[static_cast<std::size_t>(i)] == '\n') return true;
            if (scan[static_cast<std::size_t>(i)] == '\r') return false;
        }
        at += n;
    }
}

// Returns the offset just after the first CR, and its LF, found in the limit bytes from offset, or
// -1 when there is none or a read fails.
std::int64_t CsvFileLineSource::lineStartAfter(std::int64_t offset, std::int64_t limit) {
    std::unique_ptr<char[]> scan(new char[kScanBytes + 1]);
    for (std::int64_t at = offset; at < offset + limit;) {
        const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(kScanBytes, offset + limit - at));
        // One byte more: the LF of a CR LF on the last byte looked at.
        const std::int64_t n = readAt(at, scan.get(), wanted + 1);
        if (n <= 0) return -1;
        const auto looked = std::min<std::size_t>(wanted, static_cast<std::size_t>(n));
        const auto* cr = static_cast<const char*>(std::memchr(scan.get(), '\r', looked));
        if (cr != nullptr) {
            auto start = static_cast<std::size_t>(cr - scan.get()) + 1;
            if (start < static_cast<std::size_t>(n) && scan[start] == '\n') ++start;
            return at + static_cast<std::int64_t>(start);
        }
        at += static_cast<std::int64_t>(looked);
    }
    return -1;
}

// The new source reads the same QFile, each keeping its own buffer and position.
std::unique_ptr<CsvLineSource> CsvFileLineSource::range(std::int64_t from, std::int64_t to) const {
    return std::make_unique<CsvFileLineSource>(m_file, from, to);
}

} // namespace talix
