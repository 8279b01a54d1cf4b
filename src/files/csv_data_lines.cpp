#include "files/csv_data_lines.h"

#include "core/cp932_codec.h"
#include "core/numbers.h"
#include "data/channel.h"

#include <charconv>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cmath>
#include <cstring>

namespace talix {

namespace {

// Plain decimal texts ("23.45", "-0.5", "100") are what the files hold; for them
// std::from_chars gives the same double as the leading-number rule, many times
// faster. Anything else (blanks, signs, exponents, trailing text) takes the rule.
constexpr std::size_t kPlainNumberMaxBytes = 32;

// With at most 15 digits the digits make an exact double, and so does 10 to the
// power of the fraction's digits: one division, rounded once, gives the nearest
// double to the text, which is what std::from_chars gives.
constexpr int kExactDigits = 15;
constexpr double kPowersOfTen[kExactDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Byte classes of a plain data line; anything special sends the line the long way.
constexpr std::uint8_t kOther = 1;   // printable ASCII but the following
constexpr std::uint8_t kComma = 2;   // ','
constexpr std::uint8_t kBlank = 4;   // ' '
constexpr std::uint8_t kSpecial = 8; // controls (TAB, LF, NUL), '"', DEL, bytes of a double-byte character

constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0; c < 256; ++c)
        classes[static_cast<std::size_t>(c)] = c < 0x20 || c >= 0x7F || c == '"' ? kSpecial
                                               : c == ','                        ? kComma
                                               : c == ' '                        ? kBlank
                                                                                 : kOther;
    return classes;
}();

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isBlank(std::string_view field) {
    return field.find_first_not_of(" \t") == std::string_view::npos;
}

bool allBlank(const std::vector<std::string_view>& fields) {
    for (const std::string_view field : fields)
        if (!isBlank(field)) return false;
    return true;
}

// A plain decimal: an optional '-', digits with at most one '.', at most
// kExactDigits digits. False for anything else.
bool readPlainDecimal(std::string_view field, double& value) {
    const char* p = field.data();
    const char* const end = p + field.size();
    const bool negative = p != end && *p == '-';
    if (negative) ++p;
    std::uint64_t digits = 0;
    int count = 0;
    int fraction = 0;
    bool point = false;
    for (; p != end; ++p) {
        const auto digit = static_cast<unsigned>(*p - '0');
        if (digit <= 9) {
            digits = digits * 10 + digit;
            ++count;
            fraction += point ? 1 : 0;
        } else if (*p == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    if (count == 0 || count > kExactDigits) return false;
    double v = static_cast<double>(digits);
    if (fraction > 0) v /= kPowersOfTen[fraction];
    value = negative && v != 0.0 ? -v : v; // no negative zero
    return true;
}

double readValue(std::string_view field) {
    double value = 0.0;
    return readPlainDecimal(field, value) ? value : readCsvValue(field);
}

// Two decimal digits, or more than 99 when they are not.
unsigned twoDigits(const char* p) {
    const auto high = static_cast<unsigned>(p[0] - '0');
    const auto low = static_cast<unsigned>(p[1] - '0');
    return high > 9 || low > 9 ? 100 : high * 10 + low;
}

} // namespace

double readCsvValue(std::string_view field) {
    if (!field.empty() && field.size() <= kPlainNumberMaxBytes) {
        const std::size_t first = field[0] == '-' ? 1 : 0;
        if (first < field.size() && (isDigit(field[first]) || field[first] == '.')) {
            double value = 0.0;
            const char* end = field.data() + field.size();
            const auto [ptr, ec] = std::from_chars(field.data(), end, value, std::chars_format::fixed);
            if (ec == std::errc() && ptr == end) return value == 0.0 ? 0.0 : value; // no negative zero
        }
    }
    return leadingNumber(field);
}

CsvDataLineReader::CsvDataLineReader(const CsvDataColumns& columns, CsvPointChannels points)
    : m_columns(columns), m_points(std::move(points)) {}

CsvReadError CsvDataLineReader::add(std::string_view line, int lineNumber) {
    CsvReadError error = CsvReadError::None;
    if (addPlain(line, lineNumber, error)) return error;
    return addAnyLine(line, lineNumber);
}

bool CsvDataLineReader::addPlain(std::string_view line, int lineNumber, CsvReadError& error) {
    const std::size_t size = line.size();
    std::size_t commas = 0;
    unsigned seen = 0;
    const auto noteComma = [this, &commas](std::size_t at) {
        if (commas < m_commas.size()) m_commas[commas] = static_cast<std::uint32_t>(at);
        ++commas;
    };
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time; the last few as the line's last sixteen, of which
    // only the new ones count, or for a short line through a copy filled up with
    // blanks.
    const __m128i below = _mm_set1_epi8(0x20); // signed: also every byte from 0x80 on
    const __m128i del = _mm_set1_epi8(0x7F);
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i comma = _mm_set1_epi8(',');
    const __m128i blank = _mm_set1_epi8(' ');
    alignas(16) char shortLine[16];
    for (; i < size; i += 16) {
        const char* at = line.data() + i;
        unsigned fresh = 0xFFFF;
        std::size_t from = i;
        if (size - i < 16) {
            if (size >= 16) {
                from = size - 16;
                at = line.data() + from;
                fresh = (0xFFFFu << (i - from)) & 0xFFFFu;
            } else {
                std::memset(shortLine, ' ', sizeof shortLine);
                std::memcpy(shortLine, at, size);
                at = shortLine;
            }
        }
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i special =
            _mm_or_si128(_mm_cmplt_epi8(bytes, below),
                         _mm_or_si128(_mm_cmpeq_epi8(bytes, del), _mm_cmpeq_epi8(bytes, quote)));
        if ((static_cast<unsigned>(_mm_movemask_epi8(special)) & fresh) != 0) return false;
        auto commaBits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, comma))) & fresh;
        const auto blankBits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, blank)));
        if (((commaBits | blankBits) & fresh) != fresh) seen |= kOther;
        for (; commaBits != 0; commaBits &= commaBits - 1)
            noteComma(from + static_cast<std::size_t>(__builtin_ctz(commaBits)));
    }
#endif
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    for (; i < size; ++i) {
        const std::uint8_t c = kByteClasses[bytes[i]];
        seen |= c;
        if (c == kComma) noteComma(i);
    }
    if ((seen & kSpecial) != 0) return false;
    error = CsvReadError::None;
    if ((seen & kOther) == 0) return true; // empty, or only blanks and commas
    const std::size_t fields = commas + 1;
    if (fields > static_cast<std::size_t>(m_columns.fieldCount)) {
        error = CsvReadError::TooManyFields;
        return true;
    }
    const auto field = [&](std::size_t k) {
        const std::size_t begin = k == 0 ? 0 : m_commas[k - 1] + 1;
        const std::size_t end = k < commas ? m_commas[k] : size;
        return line.substr(begin, end - begin);
    };
    const auto timeColumn = static_cast<std::size_t>(m_columns.timeColumn);
    if (timeColumn >= fields || isBlank(field(timeColumn))) {
        error = CsvReadError::MissingTime;
        return true;
    }
    const std::optional<double> time = readTime(field(timeColumn));
    if (!time) {
        error = CsvReadError::BadTime;
        return true;
    }
    const std::size_t valueCount = m_columns.valueColumns.size();
    // Values first: a line that fails on one adds no point at all.
    double values[kCsvMaxColumns];
    for (std::size_t v = 0; v < valueCount; ++v) {
        const auto column = static_cast<std::size_t>(m_columns.valueColumns[v]);
        const double value = column < fields ? readValue(field(column)) : 0.0;
        if (!std::isfinite(value)) {
            error = CsvReadError::BadValue;
            return true;
        }
        values[v] = value;
    }
    error = append(*time, values, lineNumber);
    return true;
}

CsvReadError CsvDataLineReader::addAnyLine(std::string_view line, int lineNumber) {
    if (line.empty()) return CsvReadError::None;
    if (std::memchr(line.data(), '\0', line.size()) != nullptr) return CsvReadError::NulByte;
    if (!isAscii(line) && !isValidCp932(line)) return CsvReadError::InvalidEncoding;
    const std::vector<std::string_view>& fields = m_splitter.split(line);
    if (allBlank(fields)) return CsvReadError::None;
    if (fields.size() > static_cast<std::size_t>(m_columns.fieldCount)) return CsvReadError::TooManyFields;

    const auto timeColumn = static_cast<std::size_t>(m_columns.timeColumn);
    if (timeColumn >= fields.size() || isBlank(fields[timeColumn])) return CsvReadError::MissingTime;
    const std::optional<double> time = readTime(fields[timeColumn]);
    if (!time) return CsvReadError::BadTime;
    const std::size_t valueCount = m_columns.valueColumns.size();
    // Values first: a line that fails on one adds no point at all.
    double values[kCsvMaxColumns];
    for (std::size_t v = 0; v < valueCount; ++v) {
        const auto column = static_cast<std::size_t>(m_columns.valueColumns[v]);
        const double value = column < fields.size() ? readValue(fields[column]) : 0.0;
        if (!std::isfinite(value)) return CsvReadError::BadValue;
        values[v] = value;
    }
    return append(*time, values, lineNumber);
}

// The forms this program writes, "yyyy/mm/dd", "yyyy/mm/dd h:nn:ss" and
// "yyyy/mm/dd hh:nn:ss", are read here, the date once a day; every other form is
// the general date reader's. Both give the same day number: the seconds from the
// origin divided once by the seconds of a day.
std::optional<double> CsvDataLineReader::readTime(std::string_view field) {
    const char* t = field.data();
    const std::size_t size = field.size();
    if (size < m_day.size() || t[4] != '/' || t[7] != '/') return m_dates.read(field);
    unsigned second = 0;
    if (size > m_day.size()) {
        // " h:nn:ss" or " hh:nn:ss" after the date.
        const std::size_t hourDigits = size - 17;
        if ((size != 18 && size != 19) || t[10] != ' ' || t[11 + hourDigits] != ':' ||
            t[14 + hourDigits] != ':')
            return m_dates.read(field);
        const unsigned hour =
            hourDigits == 1 ? (isDigit(t[11]) ? static_cast<unsigned>(t[11] - '0') : 100) : twoDigits(t + 11);
        const unsigned minute = twoDigits(t + 12 + hourDigits);
        const unsigned seconds = twoDigits(t + 15 + hourDigits);
        if (hour > 23 || minute > 59 || seconds > 59) return m_dates.read(field);
        second = hour * 3600 + minute * 60 + seconds;
    }
    if (!m_dayKnown || std::memcmp(t, m_day.data(), m_day.size()) != 0) {
        const unsigned century = twoDigits(t);
        const unsigned year = twoDigits(t + 2);
        const unsigned month = twoDigits(t + 5);
        const unsigned day = twoDigits(t + 8);
        const int fullYear = static_cast<int>(century * 100 + year);
        if (century > 99 || year > 99 || month < 1 || month > 12 || day < 1 ||
            static_cast<int>(day) > daysInMonth(fullYear, static_cast<int>(month)))
            return m_dates.read(field);
        // A date's day number is a whole number of days.
        const auto days = static_cast<std::int64_t>(
            makeDayNumber(fullYear, static_cast<int>(month), static_cast<int>(day)));
        m_dayStartSeconds = days * 86400;
        std::memcpy(m_day.data(), t, m_day.size());
        m_dayKnown = true;
    }
    return static_cast<double>(m_dayStartSeconds + second) / 86400.0;
}

CsvReadError CsvDataLineReader::append(double time, const double* values, int lineNumber) {
    const std::size_t valueCount = m_points.values.size();
    for (std::size_t v = 0; v < valueCount; ++v)
        m_points.values[v]->append(values[v]);
    m_points.times->append(time);
    m_span.add(time, lineNumber);
    return CsvReadError::None;
}

} // namespace talix
