/*
 * A CsvLineSource over bytes in memory: the view is kept, not the bytes, so the buffer must
 * outlive this source and every range made from it.
 */
#pragma once
// Lines of a data file held in memory.
#include "files/csv_lines.h"

namespace talix {

class CsvBytesLineSource : public CsvLineSource {
public:
    explicit CsvBytesLineSource(std::string_view bytes) : CsvBytesLineSource(bytes, 0, bytes.size()) {}

    bool next(std::string_view& line) override;
    bool restart() override;
    bool nextLines(std::string_view& lines) override { return !lineCut() && m_cursor.nextLines(lines); }
    std::int64_t offset() const override { return static_cast<std::int64_t>(m_from + m_cursor.offset()); }
    std::int64_t size() const override { return static_cast<std::int64_t>(m_bytes.size()); }
    std::int64_t lineStartAfter(std::int64_t offset, std::int64_t limit) override;
    std::unique_ptr<CsvLineSource> range(std::int64_t from, std::int64_t to) const override;

private:
    // Bounds the source to [from, to) of bytes; m_cursor is built from part(), so m_bytes, m_from
    // and m_to must be declared before it, as they are.
    CsvBytesLineSource(std::string_view bytes, std::size_t from, std::size_t to)
        : m_bytes(bytes), m_from(from), m_to(to), m_cursor(part()) {}
    std::string_view part() const { return m_bytes.substr(m_from, m_to - m_from); }

    std::string_view m_bytes; // all of them, not only this source's
    std::size_t m_from;
    std::size_t m_to;
    CsvLineCursor m_cursor;
};

} // namespace talix
