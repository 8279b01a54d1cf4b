#include "files/csv_data_lines.h"

#include "core/day_time.h"
#include "core/numbers.h"
#include "data/data_set.h"
#include "files/csv_codec.h"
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
    std::string_view line;
    while (source.next(line)) {
        // The file changed since its lines were counted.
        if (++lineNumber > lastLine) return {CsvReadError::CannotRead, lineNumber};
        if (line.empty()) continue;
        if (!isAscii(line) && !isValidCp932(line)) return {CsvReadError::InvalidEncoding, lineNumber};
        const std::vector<std::string_view>& fields = splitter.split(line);
        if (fields.size() > static_cast<std::size_t>(columns.fieldCount))
            return {CsvReadError::TooManyFields, lineNumber};

        double time = 0.0; // an empty or missing time is the day number 0
        if (timeColumn < fields.size() && !fields[timeColumn].empty()) {
            const std::optional<double> parsed = parseGeneralDate(fields[timeColumn]);
            if (!parsed) return {CsvReadError::BadTime, lineNumber};
            time = *parsed;
        }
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
    return {};
}

} // namespace talix
