#pragma once
// Lines of a data file read from disk in pieces through one buffer, so that
// opening a large file never holds it whole in memory. The file is read at given
// offsets, never through its position, so that sources over stretches of one open
// file can read side by side.
#include "files/csv_lines.h"

#include <QFile>

#include <memory>

namespace talix {

class CsvFileLineSource : public CsvLineSource {
public:
    // The first piece read; the buffer grows to hold a longer line, up to the
    // longest line allowed and then some, so that a line too long is known as such
    // without ever holding more of it.
    static constexpr std::size_t kFirstPieceBytes = std::size_t{1} << 18;
    static constexpr std::size_t kPieceBytes = kCsvMaxLineBytes + (std::size_t{1} << 16);

    // The lines of a file open for reading, or of its bytes from..to (to < 0: up
    // to its end, read until there is no more).
    explicit CsvFileLineSource(QFile& file, std::int64_t from = 0, std::int64_t to = -1);

    bool next(std::string_view& line) override;
    bool restart() override;
    bool nextLines(std::string_view& lines) override;
    // CannotRead, or FileTooLarge for a file that grew past the limit.
    CsvReadError error() const override { return m_error; }
    std::int64_t offset() const override { return m_position - static_cast<std::int64_t>(m_end - m_begin); }
    std::int64_t size() const override { return m_size; }
    std::int64_t lineStartAfter(std::int64_t offset, std::int64_t limit) override;
    std::unique_ptr<CsvLineSource> range(std::int64_t from, std::int64_t to) const override;

private:
    bool fill();
    // Reads up to bytes bytes at an offset of the file: how many, 0 at its end, -1
    // when the read fails.
    std::int64_t readAt(std::int64_t at, char* into, std::size_t bytes) const;
    // Whether an LF comes before the next CR (or the end) from offset at on.
    bool lfBeforeLineEnd(std::int64_t at) const;

    QFile& m_file;
    int m_handle;
    std::int64_t m_size;
    std::int64_t m_from;
    std::int64_t m_to;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_capacity = kFirstPieceBytes;
    std::size_t m_begin = 0;     // first byte not yet handed out
    std::size_t m_end = 0;       // one past the last byte read
    std::int64_t m_position = 0; // offset in the file of the byte after the last one read
    bool m_atEnd = false;
    bool m_lineHandedOut = false;
    CsvReadError m_error = CsvReadError::None;
};

} // namespace talix
