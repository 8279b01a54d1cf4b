#include "files/csv_fields.h"

#include "core/cp932_codec.h"

#include <algorithm>
#include <cstring>

namespace talix {

const std::vector<std::string_view>& CsvFieldSplitter::split(std::string_view line) {
    m_fields.clear();
    if (!m_unescaped.empty()) m_unescaped.clear();
    const char* pos = line.data();
    const char* const end = pos + line.size();
    // Without a quote every field stands as it is (the data lines).
    if (std::memchr(pos, '"', line.size()) == nullptr) {
        const char* start = pos;
        for (; pos != end; ++pos) {
            if (*pos != ',') continue;
            m_fields.emplace_back(start, static_cast<std::size_t>(pos - start));
            start = pos + 1;
        }
        m_fields.emplace_back(start, static_cast<std::size_t>(end - start));
        return m_fields;
    }
    for (;;) {
        if (pos == end || *pos != '"' || !takeQuoted(pos, end)) {
            const char* start = pos;
            while (pos != end && *pos != ',')
                ++pos;
            m_fields.emplace_back(start, static_cast<std::size_t>(pos - start));
        }
        if (pos == end) return m_fields;
        ++pos; // the comma
    }
}

// A quoted field: the opening quote, the text with every '"' doubled, the closing
// quote right before the comma or the line end. Anything else is not one.
bool CsvFieldSplitter::takeQuoted(const char*& pos, const char* end) {
    const char* const start = pos + 1;
    const char* p = start;
    bool doubled = false;
    for (;;) {
        if (p == end) return false; // never closed
        if (*p != '"') {
            ++p;
        } else if (p + 1 != end && p[1] == '"') {
            doubled = true;
            p += 2;
        } else if (p + 1 == end || p[1] == ',') {
            break; // the closing quote
        } else {
            return false; // a lone quote inside the field
        }
    }
    if (!doubled) {
        m_fields.emplace_back(start, static_cast<std::size_t>(p - start));
    } else {
        std::string& text = m_unescaped.emplace_back();
        for (const char* q = start; q < p; ++q) {
            text += *q;
            if (*q == '"') ++q; // the second quote of a pair
        }
        m_fields.push_back(text);
    }
    pos = p + 1;
    return true;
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
