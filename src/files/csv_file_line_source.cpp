#include "files/csv_file_line_source.h"

#include <cstring>

namespace talix {

CsvFileLineSource::CsvFileLineSource(QFile& file) : file_(file), buffer_(new char[kBufferBytes]) {}

bool CsvFileLineSource::Next(std::string_view& line) {
    if (error_ != CsvReadError::None) return false;
    for (;;) {
        const char* start = buffer_.get() + begin_;
        const std::size_t available = end_ - begin_;
        const auto* cr = static_cast<const char*>(std::memchr(start, '\r', available));
        // A CR at the very end of what was read may still be followed by its LF.
        const bool complete = cr != nullptr && (cr + 1 != start + available || atEnd_);
        if (complete) {
            const auto length = static_cast<std::size_t>(cr - start);
            line = std::string_view(start, length);
            begin_ += length + 1;
            if (begin_ < end_ && buffer_[begin_] == '\n') ++begin_;
            return true;
        }
        if (cr == nullptr && available > kCsvMaxLineBytes) {
            error_ = CsvReadError::LineTooLong;
            return false;
        }
        if (cr == nullptr && atEnd_) {
            if (available == 0) return false;
            line = std::string_view(start, available);
            begin_ = end_;
            return true;
        }
        if (!Fill()) return false;
    }
}

bool CsvFileLineSource::Restart() {
    begin_ = end_ = 0;
    bytesRead_ = 0;
    atEnd_ = false;
    error_ = CsvReadError::None;
    if (file_.seek(0)) return true;
    error_ = CsvReadError::CannotRead;
    return false;
}

// Moves the bytes not handed out to the front and reads more behind them.
bool CsvFileLineSource::Fill() {
    const std::size_t kept = end_ - begin_;
    if (kept >= kBufferBytes) { // a line longer than the buffer
        error_ = CsvReadError::LineTooLong;
        return false;
    }
    std::memmove(buffer_.get(), buffer_.get() + begin_, kept);
    begin_ = 0;
    end_ = kept;
    const qint64 n = file_.read(buffer_.get() + end_, static_cast<qint64>(kBufferBytes - end_));
    if (n < 0) {
        error_ = CsvReadError::CannotRead;
        return false;
    }
    if (n == 0) atEnd_ = true;
    end_ += static_cast<std::size_t>(n);
    bytesRead_ += n;
    if (bytesRead_ > kCsvMaxFileBytes) {
        error_ = CsvReadError::FileTooLarge;
        return false;
    }
    return true;
}

} // namespace talix
