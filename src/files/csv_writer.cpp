#include "files/csv_writer.h"

#include "core/format.h"
#include "core/lang_japanese.h"
#include "data/all_data.h"
#include "files/csv_fields.h"
#include "files/csv_information_block.h"
#include "files/csv_ope_time_line.h"
#include "model/hard_status.h"

#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

namespace talix {

namespace {

constexpr std::size_t kPointsPerWrite = 16384;

// Per channel: empty, or how its enabled scaling converts ("変更済み U 10 → 100 L 0 → 0").
QString ConversionRemark(const Class_OneData& channel) {
    const auto& scaling = channel.SUB_DATA_KIND.ScalingValue();
    if (!scaling || !scaling->Enabled) return {};
    const auto whole = [](double v) { return FormatNumber(v, u"0"); };
    return QStringLiteral("変更済み U ") + whole(scaling->Measurements.Top) + QStringLiteral(" → ") +
           whole(scaling->Scaling.Top) + QStringLiteral(" L ") + whole(scaling->Measurements.Bottom) +
           QStringLiteral(" → ") + whole(scaling->Scaling.Bottom);
}

bool AppendRemarksLine(std::string& out, const Class_AllData& data) {
    out += ','; // empty number and time fields
    for (int c = 1; c <= data.DataValueCount(); ++c) {
        out += ',';
        if (!AppendCsvTextField(out, ConversionRemark(data.DataValue(c)))) return false;
    }
    out += "\r\n";
    return true;
}

bool AppendHeadingLine(std::string& out, const Class_AllData& data) {
    const auto& t = Lang();
    if (!AppendCsvTextField(out, t.Lang_REC_NUMBER_NAME())) return false;
    out += ',';
    if (!AppendCsvTextField(out, t.Lang_REC_DATE_NAME())) return false;
    for (int c = 1; c <= data.DataValueCount(); ++c) {
        out += ',';
        if (!AppendCsvTextField(out, data.DataValue(c).SUB_DATA_KIND.Title_())) return false;
    }
    out += "\r\n";
    return true;
}

// The data lines of points [from, to) (0-based): ASCII only, formatted straight
// into the buffer.
void AppendDataLines(std::string& out, const Class_AllData& data, std::size_t from, std::size_t to) {
    struct Column {
        const ChunkedSeries* values;
        const ClassScalingValue* scaling;
    };
    std::vector<Column> columns;
    for (int c = 1; c <= data.DataValueCount(); ++c) {
        const Class_OneData& channel = data.DataValue(c);
        const auto& scaling = channel.SUB_DATA_KIND.ScalingValue();
        columns.push_back({&channel.Series(), scaling ? &*scaling : nullptr});
    }
    const ChunkedSeries& times = data.RecDate.Series();
    char number[24];
    for (std::size_t i = from; i < to; ++i) {
        out.append(number, std::to_chars(number, number + sizeof number, i + 1).ptr);
        out += ',';
        AppendGeneralDate(out, times.value(i));
        for (const Column& column : columns) {
            out += ',';
            if (i >= column.values->size()) continue; // a short channel leaves the field empty
            const double base = column.values->value(i);
            AppendCsvValue(out, column.scaling ? column.scaling->ConvertOneValue(base) : base);
        }
        out += "\r\n";
    }
}

// Everything before the data lines; none when a text cannot be written.
std::optional<std::string> HeaderLines(const Class_AllData& data) {
    const Class_HardStatus emptyStatus;
    const Class_HardStatus& status = data.HardStatus() ? *data.HardStatus() : emptyStatus;
    std::string out;
    if (!AppendInformationBlock(out, data, status)) return std::nullopt;
    if (status.OpeTime && !AppendOpeTimeLine(out, *status.OpeTime)) return std::nullopt;
    if (!AppendRemarksLine(out, data) || !AppendHeadingLine(out, data)) return std::nullopt;
    return out;
}

} // namespace

void AppendCsvValue(std::string& out, double value) {
    // |hundredths| < 1e15: at most 15 significant digits, exact as a double.
    constexpr double kLimit = 1e13;
    if (!(std::fabs(value) < kLimit) || value == 0.0) {
        AppendGeneralNumber(out, value);
        return;
    }
    const double hundredths = std::nearbyint(value * 100.0);
    // The quotient is correctly rounded: equal means the decimal reads back as value.
    if (hundredths == 0.0 || hundredths / 100.0 != value) {
        AppendGeneralNumber(out, value);
        return;
    }
    const auto scaled = static_cast<std::int64_t>(hundredths);
    const std::uint64_t magnitude =
        scaled < 0 ? static_cast<std::uint64_t>(-scaled) : static_cast<std::uint64_t>(scaled);
    if (scaled < 0) out += '-';
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, magnitude / 100).ptr);
    const auto fraction = static_cast<int>(magnitude % 100);
    if (fraction == 0) return;
    out += '.';
    out += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) out += static_cast<char>('0' + fraction % 10);
}

std::optional<std::string> BuildCsvBytes(const Class_AllData& data) {
    std::optional<std::string> out = HeaderLines(data);
    if (out) AppendDataLines(*out, data, 0, static_cast<std::size_t>(data.Size()));
    return out;
}

bool WriteCsvFile(const Class_AllData& data, const QString& path) {
    std::optional<std::string> bytes = HeaderLines(data);
    if (!bytes) return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // The data lines go out in blocks through one buffer rather than as one
    // string of the whole file.
    const auto size = static_cast<std::size_t>(data.Size());
    for (std::size_t from = 0;; from += kPointsPerWrite) {
        const std::size_t to = std::min(size, from + kPointsPerWrite);
        if (from < to) AppendDataLines(*bytes, data, from, to);
        const auto length = static_cast<qint64>(bytes->size());
        if (file.write(bytes->data(), length) != length) {
            file.cancelWriting();
            return false;
        }
        bytes->clear();
        if (to == size) break;
    }
    return file.commit();
}

} // namespace talix
