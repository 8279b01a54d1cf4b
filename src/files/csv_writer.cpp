/*
 * Builds the bytes of a data file in this order: the information block, the operating-time line
 * when the status has one, a remarks line of each channel's conversion, the heading line, then one
 * data line per point. writeCsvFile writes the header and then the data lines in blocks through a
 * QSaveFile before committing it. When a header text cannot be encoded it writes nothing, and
 * findUnwritableText names the first field that fails. appendCsvValue writes a value with at most
 * two decimals when that reads back exactly, and in the general number form otherwise.
 */
#include "files/csv_writer.h"

#include "core/cp932_codec.h"
#include "core/format.h"
#include "core/save_file_commit.h"
#include "core/texts.h"
#include "data/data_set.h"
#include "files/csv_fields.h"
#include "files/csv_information_block.h"
#include "files/csv_ope_time_line.h"
#include "model/logger_status.h"
#include "opetime/operating_day.h"
#include "opetime/operating_time.h"

#include <QSaveFile>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

namespace talix {

namespace {

// Points formatted per write; the first round also carries the header.
constexpr std::size_t kPointsPerWrite = 16384;

// Per channel: empty, or how its enabled scaling converts ("変更済み U 10 → 100 L 0 → 0").
QString conversionRemark(const Channel& channel) {
    const auto& scaling = channel.kind.scaling();
    // An absent or disabled scaling gives no remark, so that channel's remark field stays empty.
    if (!scaling || !scaling->enabled) return {};
    const auto whole = [](double v) { return formatNumber(v, u"0"); };
    return QStringLiteral("変更済み U ") + whole(scaling->measured.top) + QStringLiteral(" → ") +
           whole(scaling->converted.top) + QStringLiteral(" L ") + whole(scaling->measured.bottom) +
           QStringLiteral(" → ") + whole(scaling->converted.bottom);
}

bool appendRemarksLine(std::string& out, const DataSet& data) {
    // The two leading fields line up with the number and time columns of the heading line.
    out += ','; // empty number and time fields
    // Channels are numbered from 1.
    for (int c = 1; c <= data.channelCount(); ++c) {
        out += ',';
        if (!appendCsvTextField(out, conversionRemark(data.channel(c)))) return false;
    }
    out += "\r\n";
    return true;
}

bool appendHeadingLine(std::string& out, const DataSet& data) {
    if (!appendCsvTextField(out, Texts::numberName())) return false;
    out += ',';
    if (!appendCsvTextField(out, Texts::dateTimeName())) return false;
    for (int c = 1; c <= data.channelCount(); ++c) {
        out += ',';
        if (!appendCsvTextField(out, data.channel(c).kind.title())) return false;
    }
    out += "\r\n";
    return true;
}

// The data lines of points [from, to) (0-based): ASCII only, formatted straight
// into the buffer.
void appendDataLines(std::string& out, const DataSet& data, std::size_t from, std::size_t to) {
    // Data lines written on their own through appendCsvDataLines get the same Japanese wording as
    // the header.
    const Texts::WordingScope fileWording(Wording::Japanese);
    struct Column {
        const ChunkedSeries* values;
        const Scaling* scaling;
    };
    std::vector<Column> columns;
    for (int c = 1; c <= data.channelCount(); ++c) {
        const Channel& channel = data.channel(c);
        const auto& scaling = channel.kind.scaling();
        // The scaling is looked up once per channel rather than once per point.
        columns.push_back({&channel.series(), scaling ? &*scaling : nullptr});
    }
    const ChunkedSeries& times = data.times.series();
    char number[24];
    for (std::size_t i = from; i < to; ++i) {
        // The record number is 1-based: point i is written as i + 1.
        out.append(number, std::to_chars(number, number + sizeof number, i + 1).ptr);
        out += ',';
        appendGeneralDate(out, times.value(i));
        for (const Column& column : columns) {
            out += ',';
            if (i >= column.values->size()) continue; // a short channel leaves the field empty
            const double base = column.values->value(i);
            // When the channel has a scaling, the result of its convert is written in place of the
            // stored value.
            appendCsvValue(out, column.scaling ? column.scaling->convert(base) : base);
        }
        out += "\r\n";
    }
}

// Everything before the data lines; none when a text cannot be written.
std::optional<std::string> headerLines(const DataSet& data) {
    // The file's headings, labels and units are Japanese whatever the interface shows.
    const Texts::WordingScope fileWording(Wording::Japanese);
    // A data set without a status record is written with a default record, so the block and the
    // lines still come out.
    const LoggerStatus emptyStatus;
    const LoggerStatus& status = data.status() ? *data.status() : emptyStatus;
    std::string out;
    if (!appendInformationBlock(out, data, status)) return std::nullopt;
    if (status.operatingTime && !appendOperatingTimeLine(out, *status.operatingTime)) return std::nullopt;
    if (!appendRemarksLine(out, data) || !appendHeadingLine(out, data)) return std::nullopt;
    return out;
}

} // namespace

void appendCsvValue(std::string& out, double value) {
    // |hundredths| < 1e15: at most 15 significant digits, exact as a double.
    constexpr double kLimit = 1e13;
    // Zero, non-finite values and magnitudes of 1e13 or more take the general form; the negated
    // comparison also sends NaN there.
    if (!(std::fabs(value) < kLimit) || value == 0.0) {
        appendGeneralNumber(out, value);
        return;
    }
    // Example: 12.5 gives 1250, which divides back to 12.5, so the short form is used. 0.001
    // rounds to 0, and 1.005 gives 100, which reads back as 1, so both take the general form.
    const double hundredths = std::nearbyint(value * 100.0);
    // The quotient is correctly rounded: equal means the decimal reads back as value.
    if (hundredths == 0.0 || hundredths / 100.0 != value) {
        appendGeneralNumber(out, value);
        return;
    }
    // The cast is exact, since |hundredths| < 1e15 fits in int64.
    const auto scaled = static_cast<std::int64_t>(hundredths);
    const std::uint64_t magnitude =
        scaled < 0 ? static_cast<std::uint64_t>(-scaled) : static_cast<std::uint64_t>(scaled);
    if (scaled < 0) out += '-';
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, magnitude / 100).ptr);
    const auto fraction = static_cast<int>(magnitude % 100);
    // Trailing zeros are dropped: fraction 50 writes .5, fraction 5 writes .05, and fraction 0
    // writes nothing.
    if (fraction == 0) return;
    out += '.';
    out += static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) out += static_cast<char>('0' + fraction % 10);
}

std::optional<std::string> buildCsvBytes(const DataSet& data) {
    std::optional<std::string> out = headerLines(data);
    // Data lines are added only when the header could be built.
    if (out) appendDataLines(*out, data, 0, static_cast<std::size_t>(data.size()));
    return out;
}

std::optional<std::string> buildCsvHeaderBytes(const DataSet& data) {
    return headerLines(data);
}

void appendCsvDataLines(std::string& out, const DataSet& data, std::size_t from, std::size_t to) {
    appendDataLines(out, data, from, to);
}

QString CsvUnwritableText::describe() const {
    // The field name, then the character inside corner brackets.
    return field + QStringLiteral(" 「") + QString::fromUcs4(&character, 1) + QStringLiteral("」");
}

std::optional<CsvUnwritableText> findUnwritableText(const DataSet& data) {
    const Texts::WordingScope fileWording(Wording::Japanese);
    const LoggerStatus emptyStatus;
    const LoggerStatus& status = data.status() ? *data.status() : emptyStatus;
    // Each text is paired with the field name shown for it; a channel title names both its
    // conversion remark and the title itself.
    std::vector<std::pair<QString, QString>> texts = informationValues(data, status);
    if (const OperatingTime* opeTime = status.operatingTime.get()) {
        texts.emplace_back(Texts::modelHeading(), opeTime->modelName());
        texts.emplace_back(Texts::typeHeading(), opeTime->typeName());
        texts.emplace_back(Texts::remarksHeading(), opeTime->channelNumber());
        for (int day = 0; day < opeTime->dayCount(); ++day) {
            const OperatingDay& oneDay = *opeTime->oneDay(day);
            // Each day's remark is named by the remarks heading and the day's long date.
            texts.emplace_back(Texts::remarksHeading() + QLatin1Char(' ') +
                                   formatDate(oneDay.date(), Texts::longDatePattern()),
                               oneDay.ref());
        }
    }
    for (int c = 1; c <= data.channelCount(); ++c) {
        const QString title = data.channel(c).kind.title();
        texts.emplace_back(title, conversionRemark(data.channel(c)));
        texts.emplace_back(title, title);
    }
    for (const auto& [field, text] : texts) {
        // The first text in which firstUnwritable finds a character is reported; later texts are
        // not looked at.
        if (const std::optional<char32_t> character = firstUnwritable(text))
            return CsvUnwritableText{field, *character};
    }
    return std::nullopt;
}

bool writeCsvFile(const DataSet& data, const QString& path, std::optional<CsvUnwritableText>* unwritable,
                  QString* reason) {
    // Cleared up front, so a false return without a file error leaves reason empty.
    if (reason) reason->clear();
    std::optional<std::string> bytes = headerLines(data);
    if (!bytes) {
        // Data lines are ASCII, so only header texts can fail to encode, and this search names the
        // one that did.
        if (unwritable) *unwritable = findUnwritableText(data);
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (reason) *reason = file.errorString();
        return false;
    }
    // The data lines go out in blocks through one buffer rather than as one
    // string of the whole file.
    const auto size = static_cast<std::size_t>(data.size());
    // The first round writes the header together with the first block; an empty data set still
    // makes one round, which writes only the header.
    for (std::size_t from = 0;; from += kPointsPerWrite) {
        const std::size_t to = std::min(size, from + kPointsPerWrite);
        if (from < to) appendDataLines(*bytes, data, from, to);
        const auto length = static_cast<qint64>(bytes->size());
        if (file.write(bytes->data(), length) != length) {
            if (reason) *reason = file.errorString();
            // cancelWriting discards the partial output, so the file at path is left untouched.
            file.cancelWriting();
            return false;
        }
        // The written bytes are dropped before the next block is appended.
        bytes->clear();
        // Example: 40000 points are written as blocks [0,16384), [16384,32768) and [32768,40000),
        // and then the loop breaks.
        if (to == size) break;
    }
    // Whether the file is kept rests on commitSaveFile, which is also given reason.
    return commitSaveFile(file, reason);
}

} // namespace talix
