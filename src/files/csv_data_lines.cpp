#include "files/csv_data_lines.h"

#include "core/cp932_codec.h"
#include "core/day_time.h"
#include "core/numbers.h"
#include "data/data_set.h"
#include "files/csv_fields.h"
#include "files/csv_lines.h"

#include <charconv>
#include <cmath>

namespace talix {

namespace {

// Plain decimal texts ("23.45", "-0.5", "100") are what the files hold; for them
// std::from_chars gives the same double as the leading-number rule, many times
// faster. Anything else (blanks, signs, exponents, trailing text) takes the rule.
constexpr std::size_t kPlainNumberMaxBytes = 32;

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

CsvDataLineReader::CsvDataLineReader(const CsvDataColumns& columns, DataSet& data)
    : m_columns(columns), m_data(data) {}

CsvReadError CsvDataLineReader::add(std::string_view line, int lineNumber) {
    if (line.empty()) return CsvReadError::None;
    if (!isAscii(line) && !isValidCp932(line)) return CsvReadError::InvalidEncoding;
    const std::vector<std::string_view>& fields = m_splitter.split(line);
    if (allBlank(fields)) return CsvReadError::None;
    if (fields.size() > static_cast<std::size_t>(m_columns.fieldCount)) return CsvReadError::TooManyFields;

    const auto timeColumn = static_cast<std::size_t>(m_columns.timeColumn);
    if (timeColumn >= fields.size() || isBlank(fields[timeColumn])) return CsvReadError::MissingTime;
    const std::optional<double> parsed = m_dates.read(fields[timeColumn]);
    if (!parsed) return CsvReadError::BadTime;
    const double time = *parsed;
    const std::size_t valueCount = m_columns.valueColumns.size();
    // Values first: a line that fails on one adds no point at all.
    double values[kCsvMaxColumns];
    for (std::size_t v = 0; v < valueCount; ++v) {
        const auto column = static_cast<std::size_t>(m_columns.valueColumns[v]);
        const double value = column < fields.size() ? readCsvValue(fields[column]) : 0.0;
        if (!std::isfinite(value)) return CsvReadError::BadValue;
        values[v] = value;
    }
    for (std::size_t v = 0; v < valueCount; ++v)
        m_columns.channels[v]->append(values[v]);

    if (m_count == 0) m_origin = time;
    if (m_count == 0 || time < m_earliest) m_earliest = time, m_earliestLine = lineNumber;
    if (m_count == 0 || time > m_latest) m_latest = time, m_latestLine = lineNumber;
    m_sum += time - m_origin;
    ++m_count;
    m_data.runMarkers.append(m_data.times.size() == 0 ? 1.0 : 0.0);
    m_data.times.append(time);
    return CsvReadError::None;
}

int CsvDataLineReader::outlyingLine() const {
    if (m_count == 0) return 0;
    const double mean = m_origin + m_sum / static_cast<double>(m_count);
    return mean - m_earliest > m_latest - mean ? m_earliestLine : m_latestLine;
}

CsvDataLinesResult readCsvDataLines(CsvLineSource& source, int firstLine, int lastLine,
                                    const CsvDataColumns& columns, DataSet& data) {
    CsvDataLineReader reader(columns, data);
    int lineNumber = firstLine - 1;
    std::string_view line;
    while (source.next(line)) {
        // The file changed since its lines were counted.
        if (++lineNumber > lastLine) return {CsvReadError::CannotRead, lineNumber};
        if (const CsvReadError error = reader.add(line, lineNumber); error != CsvReadError::None)
            return {error, lineNumber};
    }
    if (source.error() != CsvReadError::None || lineNumber != lastLine)
        return {CsvReadError::CannotRead, lineNumber};
    CsvDataLinesResult result;
    result.outlyingLine = reader.outlyingLine();
    return result;
}

} // namespace talix
