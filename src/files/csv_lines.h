#pragma once
// The lines of a data file. A line ends at CR LF or at a lone CR; a lone LF
// belongs to the line. A final CR LF ends the last line, it does not start an
// empty one.
#include "files/csv_reader.h"

#include <cstring>
#include <string_view>

namespace talix {

// Walks the lines of bytes held in memory.
class CsvLineCursor {
public:
    explicit CsvLineCursor(std::string_view bytes)
        : m_pos(bytes.data()), m_end(bytes.data() + bytes.size()) {}

    // The next line without its line end; false at the end of the bytes.
    bool next(std::string_view& line) {
        if (m_pos == m_end) return false;
        const auto* cr =
            static_cast<const char*>(std::memchr(m_pos, '\r', static_cast<std::size_t>(m_end - m_pos)));
        const char* lineEnd = cr != nullptr ? cr : m_end;
        line = std::string_view(m_pos, static_cast<std::size_t>(lineEnd - m_pos));
        m_pos = lineEnd;
        if (m_pos != m_end) {
            ++m_pos;
            if (m_pos != m_end && *m_pos == '\n') ++m_pos;
        }
        return true;
    }

private:
    const char* m_pos;
    const char* m_end;
};

// Where the reader takes its lines from; it reads them twice, so a source can
// start again from the first line.
class CsvLineSource {
public:
    virtual ~CsvLineSource() = default;
    // The next line; the view is valid until the next call. False at the end, and
    // when the source fails (Error() then tells why).
    virtual bool next(std::string_view& line) = 0;
    // Back to the first line; false when that is not possible.
    virtual bool restart() = 0;
    virtual CsvReadError error() const { return CsvReadError::None; }
};

class CsvBytesLineSource : public CsvLineSource {
public:
    explicit CsvBytesLineSource(std::string_view bytes) : m_bytes(bytes), m_cursor(bytes) {}
    bool next(std::string_view& line) override { return m_cursor.next(line); }
    bool restart() override {
        m_cursor = CsvLineCursor(m_bytes);
        return true;
    }

private:
    std::string_view m_bytes;
    CsvLineCursor m_cursor;
};

} // namespace talix
