#pragma once
// The lines of a data file. A line ends at CR LF or at a lone CR; a lone LF
// belongs to the line. A final CR LF ends the last line, it does not start an
// empty one.
#include "files/csv_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace talix {

// Walks the lines of bytes held in memory.
class CsvLineCursor {
public:
    static constexpr std::size_t kRunBytes = std::size_t{64} << 20;

    explicit CsvLineCursor(std::string_view bytes)
        : m_begin(bytes.data()), m_pos(bytes.data()), m_end(bytes.data() + bytes.size()) {}

    // The next line without its line end; false at the end of the bytes.
    bool next(std::string_view& line) {
        if (m_pos == m_end) return false;
        const auto* cr =
            static_cast<const char*>(std::memchr(m_pos, '\r', static_cast<std::size_t>(m_end - m_pos)));
        const char* lineEnd = cr != nullptr ? cr : m_end;
        m_lastUnended = cr == nullptr;
        line = std::string_view(m_pos, static_cast<std::size_t>(lineEnd - m_pos));
        m_pos = lineEnd;
        if (m_pos != m_end) {
            ++m_pos;
            if (m_pos != m_end && *m_pos == '\n') ++m_pos;
        }
        return true;
    }
    // The lines left up to and with the last one ended by CR or CR LF within the
    // next kRunBytes bytes; false when there is no line end among them.
    bool nextLines(std::string_view& lines) {
        if (m_pos == m_end) return false;
        const auto looked = std::min(kRunBytes, static_cast<std::size_t>(m_end - m_pos));
        const auto* cr = static_cast<const char*>(memrchr(m_pos, '\r', looked));
        if (cr == nullptr) return false;
        const char* end = cr + 1;
        if (end != m_end && *end == '\n') ++end;
        lines = std::string_view(m_pos, static_cast<std::size_t>(end - m_pos));
        m_pos = end;
        return true;
    }
    // Bytes before the next line.
    std::size_t offset() const { return static_cast<std::size_t>(m_pos - m_begin); }
    // The line next() handed out last ends the bytes without a line end.
    bool lastUnended() const { return m_lastUnended; }

private:
    const char* m_begin;
    const char* m_pos;
    const char* m_end;
    bool m_lastUnended = false;
};

// Where the reader takes its lines from. A line longer than kCsvMaxLineBytes is
// never handed out whole: it comes cut to its first kCsvMaxLineBytes + 1 bytes,
// and the source ends after it. The reader reads some files twice, so a source
// can start again from its first line, and it reads the data lines of a large
// file in parts, each from a source of its own over a stretch of the bytes.
class CsvLineSource {
public:
    virtual ~CsvLineSource() = default;
    // The next line; the view is valid until the next call. False at the end, and
    // when the source fails (error() then tells why).
    virtual bool next(std::string_view& line) = 0;
    // Back to the first line; false when that is not possible.
    virtual bool restart() = 0;
    virtual CsvReadError error() const { return CsvReadError::None; }
    // For a reader that splits lines itself: the next lines as one run of whole
    // lines, each ended by CR or CR LF, and any of them may be longer than a line
    // may be. False when there is no such run at hand: the next line is then
    // next()'s to hand out.
    virtual bool nextLines(std::string_view& /*lines*/) { return false; }

    // The line last handed out was longer than a line may be, and whether the
    // whole of it holds an LF (told for the first line of the bytes only).
    bool lineCut() const { return m_cut; }
    bool cutLineHoldsLf() const { return m_cutHoldsLf; }
    // The line next() handed out last ends the bytes without a line end: the
    // bytes may end inside it.
    bool lineUnended() const { return m_unended; }

    // Where the next line starts, counted from the start of all the bytes.
    virtual std::int64_t offset() const = 0;
    // How many bytes there are; a file may still grow while it is read.
    virtual std::int64_t size() const = 0;
    // Where the first line that starts after offset starts, looking at no more
    // than limit bytes; -1 when there is none within them.
    virtual std::int64_t lineStartAfter(std::int64_t offset, std::int64_t limit) = 0;
    // The lines of the bytes from..to of the same bytes (to < 0: up to their end,
    // wherever that turns out to be); from and to must be line starts.
    virtual std::unique_ptr<CsvLineSource> range(std::int64_t from, std::int64_t to) const = 0;

protected:
    // Cuts a line that is longer than a line may be; holdsLf as told above.
    bool cutLine(std::string_view& line, bool holdsLf) {
        line = line.substr(0, kCsvMaxLineBytes + 1);
        m_cut = true;
        m_cutHoldsLf = holdsLf;
        return true;
    }
    void clearCut() { m_cut = m_cutHoldsLf = false; }
    void setLineUnended(bool unended) { m_unended = unended; }

private:
    bool m_cut = false;
    bool m_cutHoldsLf = false;
    bool m_unended = false;
};

} // namespace talix
