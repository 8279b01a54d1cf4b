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
    explicit CsvLineCursor(std::string_view bytes) : pos_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    // The next line without its line end; false at the end of the bytes.
    bool Next(std::string_view& line) {
        if (pos_ == end_) return false;
        const auto* cr =
            static_cast<const char*>(std::memchr(pos_, '\r', static_cast<std::size_t>(end_ - pos_)));
        const char* lineEnd = cr != nullptr ? cr : end_;
        line = std::string_view(pos_, static_cast<std::size_t>(lineEnd - pos_));
        pos_ = lineEnd;
        if (pos_ != end_) {
            ++pos_;
            if (pos_ != end_ && *pos_ == '\n') ++pos_;
        }
        return true;
    }

private:
    const char* pos_;
    const char* end_;
};

// Where the reader takes its lines from; it reads them twice, so a source can
// start again from the first line.
class CsvLineSource {
public:
    virtual ~CsvLineSource() = default;
    // The next line; the view is valid until the next call. False at the end, and
    // when the source fails (Error() then tells why).
    virtual bool Next(std::string_view& line) = 0;
    // Back to the first line; false when that is not possible.
    virtual bool Restart() = 0;
    virtual CsvReadError Error() const { return CsvReadError::None; }
};

class CsvBytesLineSource : public CsvLineSource {
public:
    explicit CsvBytesLineSource(std::string_view bytes) : bytes_(bytes), cursor_(bytes) {}
    bool Next(std::string_view& line) override { return cursor_.Next(line); }
    bool Restart() override {
        cursor_ = CsvLineCursor(bytes_);
        return true;
    }

private:
    std::string_view bytes_;
    CsvLineCursor cursor_;
};

} // namespace talix
