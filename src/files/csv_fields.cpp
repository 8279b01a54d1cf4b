#include "files/csv_fields.h"

#include "files/csv_codec.h"

#include <algorithm>

namespace talix {

const std::vector<std::string_view>& CsvFieldSplitter::split(std::string_view line) {
    m_fields.clear();
    m_unescaped.clear();
    const char* pos = line.data();
    const char* const end = pos + line.size();
    for (;;) {
        if (pos != end && *pos == '"') {
            m_fields.push_back(takeQuoted(pos, end));
        } else {
            const char* start = pos;
            while (pos != end && *pos != ',')
                ++pos;
            m_fields.emplace_back(start, static_cast<std::size_t>(pos - start));
        }
        if (pos == end) return m_fields;
        ++pos; // the comma
    }
}

// Reads a quoted field from its opening quote up to the comma after it (or the
// line end). Bytes after the closing quote are kept as they are; a missing
// closing quote lets the field run to the end of the line.
std::string_view CsvFieldSplitter::takeQuoted(const char*& pos, const char* end) {
    ++pos;
    const char* start = pos;
    while (pos != end && *pos != '"')
        ++pos;
    const bool simple = pos == end || pos + 1 == end || pos[1] == ',';
    if (simple) {
        std::string_view text(start, static_cast<std::size_t>(pos - start));
        if (pos != end) ++pos; // closing quote
        return text;
    }
    std::string& text = m_unescaped.emplace_back(start, static_cast<std::size_t>(pos - start));
    while (pos != end) {
        if (*pos == '"' && pos + 1 != end && pos[1] == '"') {
            text += '"';
            pos += 2;
        } else if (*pos == '"') {
            ++pos; // closing quote; what follows up to the comma is kept as it is
            while (pos != end && *pos != ',')
                text += *pos++;
            break;
        } else {
            text += *pos++;
        }
    }
    return text;
}

bool appendCsvTextField(std::string& out, QStringView text) {
    std::string bytes;
    if (!appendCp932(bytes, text)) return false;
    std::replace(bytes.begin(), bytes.end(), '\r', ' ');
    bytes.erase(std::remove(bytes.begin(), bytes.end(), '\0'), bytes.end());
    if (bytes.find_first_of(",\"") == std::string::npos) {
        out += bytes;
        return true;
    }
    out += '"';
    for (const char c : bytes) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return true;
}

} // namespace talix
