#include "files/csv_data_lines.h"

#include "core/day_time.h"
#include "core/numbers.h"
#include "data/data_set.h"
#include "core/cp932_codec.h"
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

// The earliest and the latest time with their lines, and the mean: of the two
// extremes, the one farther from the mean is the one that stands out.
class TimeExtremes {
public:
    void add(double time, int line) {
        if (m_count == 0) m_origin = time;
        if (m_count == 0 || time < m_earliest) m_earliest = time, m_earliestLine = line;
        if (m_count == 0 || time > m_latest) m_latest = time, m_latestLine = line;
        m_sum += time - m_origin;
        ++m_count;
    }
    int outlyingLine() const {
        if (m_count == 0) return 0;
        const double mean = m_origin + m_sum / static_cast<double>(m_count);
        return mean - m_earliest > m_latest - mean ? m_earliestLine : m_latestLine;
    }

private:
    long long m_count = 0;
    double m_origin = 0.0;
    double m_sum = 0.0;
    double m_earliest = 0.0;
    double m_latest = 0.0;
    int m_earliestLine = 0;
    int m_latestLine = 0;
};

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

CsvDataLinesResult readCsvDataLines(CsvLineSource& source, int firstLine, int lastLine,
                                    const CsvDataColumns& columns, DataSet& data) {
    CsvFieldSplitter splitter;
    const auto valueCount = columns.valueColumns.size();
    const auto timeColumn = static_cast<std::size_t>(columns.timeColumn);
    int lineNumber = firstLine - 1;
    TimeExtremes extremes;
    std::string_view line;
    while (source.next(line)) {
        // The file changed since its lines were counted.
        if (++lineNumber > lastLine) return {CsvReadError::CannotRead, lineNumber};
        if (line.empty()) continue;
        if (!isAscii(line) && !isValidCp932(line)) return {CsvReadError::InvalidEncoding, lineNumber};
        const std::vector<std::string_view>& fields = splitter.split(line);
        if (allBlank(fields)) continue;
        if (fields.size() > static_cast<std::size_t>(columns.fieldCount))
            return {CsvReadError::TooManyFields, lineNumber};

        if (timeColumn >= fields.size() || isBlank(fields[timeColumn]))
            return {CsvReadError::MissingTime, lineNumber};
        const std::optional<double> parsed = parseGeneralDate(fields[timeColumn]);
        if (!parsed) return {CsvReadError::BadTime, lineNumber};
        const double time = *parsed;
        extremes.add(time, lineNumber);
        for (std::size_t v = 0; v < valueCount; ++v) {
            const auto column = static_cast<std::size_t>(columns.valueColumns[v]);
            const double value = column < fields.size() ? readCsvValue(fields[column]) : 0.0;
            if (!std::isfinite(value)) return {CsvReadError::BadValue, lineNumber};
            columns.channels[v]->append(value);
        }
        data.runMarkers.append(data.times.size() == 0 ? 1.0 : 0.0);
        data.times.append(time);
    }
    if (source.error() != CsvReadError::None || lineNumber != lastLine)
        return {CsvReadError::CannotRead, lineNumber};
    CsvDataLinesResult result;
    result.outlyingLine = extremes.outlyingLine();
    return result;
}

} // namespace talix
