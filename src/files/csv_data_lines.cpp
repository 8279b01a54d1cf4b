#include "files/csv_data_lines.h"

#include "core/cp932_codec.h"
#include "core/numbers.h"
#include "data/channel.h"

#include <charconv>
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

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isBlank(std::string_view field) {
    return field.find_first_not_of(" \t") == std::string_view::npos;
}

// The same for a field of a plain line, which holds no TAB.
bool isBlankField(std::string_view field) {
    for (const char c : field)
        if (c != ' ') return false;
    return true;
}

bool allBlank(const std::vector<std::string_view>& fields) {
    for (const std::string_view field : fields)
        if (!isBlank(field)) return false;
    return true;
}

// A plain decimal: an optional '-', digits, and a '.' and digits after them or
// before them, at most kExactDigits digits in all. False for anything else.
[[gnu::always_inline]] inline bool readPlainDecimal(std::string_view field, double& value) {
    const char* p = field.data();
    const char* const end = p + field.size();
    const bool negative = p != end && *p == '-';
    p += negative ? 1 : 0;
    const char* const first = p;
    std::uint64_t digits = 0;
    unsigned digit = 0;
    for (; p != end && (digit = static_cast<unsigned>(*p - '0')) <= 9; ++p)
        digits = digits * 10 + digit;
    const char* const point = p;
    if (p != end && *p == '.')
        for (++p; p != end && (digit = static_cast<unsigned>(*p - '0')) <= 9; ++p)
            digits = digits * 10 + digit;
    const auto fraction = static_cast<int>(p - point) - 1; // digits after the point, when there is one
    const auto count = static_cast<int>(p - first) - (fraction >= 0 ? 1 : 0);
    if (p != end || count == 0 || count > kExactDigits) return false;
    double v = static_cast<double>(digits);
    if (fraction > 0) v /= kPowersOfTen[fraction];
    value = negative && digits != 0 ? -v : v; // no negative zero
    return true;
}

// A value field by the decimal form of plain texts (with at most
// kPlainNumberMaxBytes bytes); false when it is not one.
bool readFixedDecimal(std::string_view field, double& value) {
    if (field.empty() || field.size() > kPlainNumberMaxBytes) return false;
    const std::size_t first = field[0] == '-' ? 1 : 0;
    if (first >= field.size() || !(isDigit(field[first]) || field[first] == '.')) return false;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value, std::chars_format::fixed);
    if (ec != std::errc() || ptr != end) return false;
    if (value == 0.0) value = 0.0; // no negative zero
    return true;
}

[[gnu::always_inline]] inline bool readNumber(std::string_view field, double& value) {
    return readPlainDecimal(field, value) || readCsvNumber(field, value);
}

// Two decimal digits, or more than 99 when they are not.
unsigned twoDigits(const char* p) {
    const auto high = static_cast<unsigned>(p[0] - '0');
    const auto low = static_cast<unsigned>(p[1] - '0');
    return high > 9 || low > 9 ? 100 : high * 10 + low;
}

} // namespace

double readCsvValue(std::string_view field) {
    double value = 0.0;
    return readFixedDecimal(field, value) ? value : leadingNumber(field);
}

bool readCsvNumber(std::string_view field, double& value) {
    if (readFixedDecimal(field, value)) return true;
    const std::optional<double> whole = wholeNumber(field);
    if (whole) value = *whole;
    return whole.has_value();
}

CsvDataLineReader::CsvDataLineReader(const CsvDataColumns& columns, CsvPointChannels points)
    : m_columns(columns), m_points(std::move(points)),
      m_valueFields(
          columns.valueColumns.empty() ? 0 : static_cast<std::size_t>(columns.valueColumns.back()) + 1) {}

void CsvDataLineReader::addCut(std::string_view line, int lineNumber) {
    if (line.find_first_not_of(" \t,") != std::string_view::npos)
        m_skipped.add(lineNumber, CsvLineFault::LineCut);
}

CsvReadError CsvDataLineReader::unreadable(CsvReadError error, int lineNumber) {
    if (m_columns.unreadable == CsvUnreadableLines::FailTheRead) return error;
    m_skipped.add(lineNumber, CsvLineFault::Unreadable);
    return CsvReadError::None;
}

template <typename FieldAt>
[[gnu::always_inline]] inline bool CsvDataLineReader::readValues(std::size_t fields, FieldAt&& fieldAt,
                                                                 double* values, int lineNumber,
                                                                 CsvReadError& error) {
    if (fields < m_valueFields) {
        m_skipped.add(lineNumber, CsvLineFault::FieldsMissing);
        return false;
    }
    const std::size_t valueCount = m_columns.valueColumns.size();
    for (std::size_t v = 0; v < valueCount; ++v) {
        double value = 0.0;
        if (!readNumber(fieldAt(static_cast<std::size_t>(m_columns.valueColumns[v])), value)) {
            m_skipped.add(lineNumber, CsvLineFault::ValueNotANumber);
            return false;
        }
        if (!std::isfinite(value)) {
            error = unreadable(CsvReadError::BadValue, lineNumber);
            return false;
        }
        values[v] = value;
    }
    return true;
}

CsvReadError CsvDataLineReader::add(std::string_view line, int lineNumber) {
    CsvReadError error = CsvReadError::None; // an empty line has none to scan
    m_scanner.forEachLine(line, [&](const CsvScannedLine& scanned) {
        error = add(scanned, lineNumber);
        return false;
    });
    return error;
}

CsvReadError CsvDataLineReader::add(const CsvScannedLine& line, int lineNumber) {
    if (line.special) return addAnyLine(line.text, lineNumber);
    return readPlain(line.text, line.commas, line.commaCount, lineNumber);
}

CsvReadError CsvDataLineReader::readPlain(std::string_view line, const std::uint32_t* commaAt,
                                          std::size_t commas, int lineNumber) {
    const std::size_t fields = commas + 1;
    const std::size_t size = line.size();
    const auto field = [&](std::size_t k) {
        const std::size_t begin = k == 0 ? 0 : commaAt[k - 1] + 1;
        const std::size_t end = k < commas ? commaAt[k] : size;
        return std::string_view(line.data() + begin, end - begin);
    };
    const auto timeColumn = static_cast<std::size_t>(m_columns.timeColumn);
    const bool timeBlank = timeColumn >= fields || isBlankField(field(timeColumn));
    // Only blanks and commas (an empty line among them) carry no point.
    if (timeBlank && line.find_first_not_of(" ,") == std::string_view::npos) return CsvReadError::None;
    if (fields > static_cast<std::size_t>(m_columns.fieldCount))
        return unreadable(CsvReadError::TooManyFields, lineNumber);
    if (timeBlank) return unreadable(CsvReadError::MissingTime, lineNumber);
    double time = 0.0;
    if (!readTime(field(timeColumn), time)) return unreadable(CsvReadError::BadTime, lineNumber);
    // Values first: a line that fails on one adds no point at all.
    double values[kCsvMaxColumns];
    CsvReadError error = CsvReadError::None;
    if (!readValues(fields, field, values, lineNumber, error)) return error;
    return append(time, values, lineNumber);
}

CsvReadError CsvDataLineReader::addAnyLine(std::string_view line, int lineNumber) {
    if (line.empty()) return CsvReadError::None;
    if (std::memchr(line.data(), '\0', line.size()) != nullptr)
        return unreadable(CsvReadError::NulByte, lineNumber);
    if (!isAscii(line) && !isValidCp932(line)) return unreadable(CsvReadError::InvalidEncoding, lineNumber);
    const std::vector<std::string_view>& fields = m_splitter.split(line);
    if (allBlank(fields)) return CsvReadError::None;
    if (fields.size() > static_cast<std::size_t>(m_columns.fieldCount))
        return unreadable(CsvReadError::TooManyFields, lineNumber);

    const auto timeColumn = static_cast<std::size_t>(m_columns.timeColumn);
    if (timeColumn >= fields.size() || isBlank(fields[timeColumn]))
        return unreadable(CsvReadError::MissingTime, lineNumber);
    double time = 0.0;
    if (!readTime(fields[timeColumn], time)) return unreadable(CsvReadError::BadTime, lineNumber);
    // Values first: a line that fails on one adds no point at all.
    double values[kCsvMaxColumns];
    CsvReadError error = CsvReadError::None;
    if (!readValues(
            fields.size(), [&fields](std::size_t column) { return fields[column]; }, values, lineNumber,
            error))
        return error;
    return append(time, values, lineNumber);
}

// The forms this program writes, "yyyy/mm/dd", "yyyy/mm/dd h:nn:ss" and
// "yyyy/mm/dd hh:nn:ss", are read here, the date once a day; every other form is
// the general date reader's. Both give the same day number: the seconds from the
// origin divided once by the seconds of a day.
[[gnu::always_inline]] inline bool CsvDataLineReader::readTime(std::string_view field, double& time) {
    const char* t = field.data();
    const std::size_t size = field.size();
    if (size < 10 || t[4] != '/' || t[7] != '/' || (size != 10 && size != 18 && size != 19))
        return readAnyTime(field, time);
    unsigned second = 0;
    if (size > 10) {
        // "hh:nn:ss", or " h:nn:ss" with the blank after the date.
        const char* c = t + size - 8;
        const unsigned tens = size == 19 ? static_cast<unsigned>(c[0] - '0') : 0;
        const auto digit = [c](int i) { return static_cast<unsigned>(c[i] - '0'); };
        const unsigned hour = tens * 10 + digit(1);
        const unsigned minute = digit(3) * 10 + digit(4);
        const unsigned seconds = digit(6) * 10 + digit(7);
        const bool bad = (t[10] != ' ') | (tens > 9) | (digit(1) > 9) | (digit(3) > 9) | (digit(4) > 9) |
                         (digit(6) > 9) | (digit(7) > 9) | (c[2] != ':') | (c[5] != ':') | (hour > 23) |
                         (minute > 59) | (seconds > 59);
        if (bad) return readAnyTime(field, time);
        second = hour * 3600 + minute * 60 + seconds;
    }
    std::uint64_t date = 0;
    std::uint16_t day = 0;
    std::memcpy(&date, t, sizeof date);
    std::memcpy(&day, t + sizeof date, sizeof day);
    if (date != m_date || day != m_dayOfDate) {
        const unsigned century = twoDigits(t);
        const unsigned year = twoDigits(t + 2);
        const unsigned month = twoDigits(t + 5);
        const unsigned dayOfMonth = twoDigits(t + 8);
        const int fullYear = static_cast<int>(century * 100 + year);
        if (century > 99 || year > 99 || month < 1 || month > 12 || dayOfMonth < 1 ||
            static_cast<int>(dayOfMonth) > daysInMonth(fullYear, static_cast<int>(month)))
            return readAnyTime(field, time);
        // A date's day number is a whole number of days.
        const auto days = static_cast<std::int64_t>(
            makeDayNumber(fullYear, static_cast<int>(month), static_cast<int>(dayOfMonth)));
        m_dayStartSeconds = days * 86400;
        m_date = date;
        m_dayOfDate = day;
    }
    time = static_cast<double>(m_dayStartSeconds + second) / 86400.0;
    return true;
}

bool CsvDataLineReader::readAnyTime(std::string_view field, double& time) {
    const std::optional<double> read = m_dates.read(field);
    if (read) time = *read;
    return read.has_value();
}

[[gnu::always_inline]] inline CsvReadError CsvDataLineReader::append(double time, const double* values,
                                                                     int lineNumber) {
    const std::size_t valueCount = m_points.values.size();
    for (std::size_t v = 0; v < valueCount; ++v)
        m_points.values[v]->append(values[v]);
    m_points.times->append(time);
    m_span.add(time, lineNumber);
    return CsvReadError::None;
}

} // namespace talix
