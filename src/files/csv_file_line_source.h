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

    bool Next(std::string_view& line) override;
    bool Restart() override;
    // CannotRead, LineTooLong (a line that does not fit the buffer) or FileTooLarge.
    CsvReadError Error() const override { return error_; }

private:
    // The buffer holds the longest line allowed and as much again.
    static constexpr std::size_t kBufferBytes = 2 * kCsvMaxLineBytes;

    bool Fill();

    QFile& file_;
    std::unique_ptr<char[]> buffer_;
    std::size_t begin_ = 0; // first byte not yet handed out
    std::size_t end_ = 0;   // one past the last byte read
    std::int64_t bytesRead_ = 0;
    bool atEnd_ = false;
    CsvReadError error_ = CsvReadError::None;
};

} // namespace talix
