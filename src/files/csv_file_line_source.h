#pragma once
// Lines of a data file read from disk in pieces through one buffer, so that
// opening a large file never holds it whole in memory.
#include "files/csv_lines.h"

#include <QFile>

#include <memory>

namespace talix {

class CsvFileLineSource : public CsvLineSource {
public:
    // The file must be open for reading.
    explicit CsvFileLineSource(QFile& file);

    bool next(std::string_view& line) override;
    bool restart() override;
    // CannotRead, LineTooLong (a line that does not fit the buffer) or FileTooLarge.
    CsvReadError error() const override { return m_error; }

private:
    // The buffer holds the longest line allowed and as much again.
    static constexpr std::size_t kBufferBytes = 2 * kCsvMaxLineBytes;

    bool fill();

    QFile& m_file;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_begin = 0; // first byte not yet handed out
    std::size_t m_end = 0;   // one past the last byte read
    std::int64_t m_bytesRead = 0;
    bool m_atEnd = false;
    CsvReadError m_error = CsvReadError::None;
};

} // namespace talix
