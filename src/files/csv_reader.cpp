#include "files/csv_reader.h"

#include "core/texts.h"
#include "data/data_set.h"
#include "core/cp932_codec.h"
#include "files/csv_data_lines.h"
#include "files/csv_fields.h"
#include "files/csv_file_line_source.h"
#include "files/csv_file_paths.h"
#include "files/csv_information_block.h"
#include "files/csv_ope_time_line.h"
#include "model/logger_status.h"
#include "opetime/operating_time.h"

#include <QFileInfo>

#include <cstring>

namespace talix {

namespace {

CsvReadResult failure(CsvReadError error, int line = 0) {
    CsvReadResult result;
    result.error = error;
    result.line = line;
    return result;
}

std::optional<QStringList> decodeFields(CsvFieldSplitter& splitter, std::string_view line) {
    QStringList texts;
    for (const std::string_view field : splitter.split(line)) {
        std::optional<QString> text = decodeCp932(field);
        if (!text) return std::nullopt;
        texts.push_back(std::move(*text));
    }
    return texts;
}

// The first pass over the lines: the limits, and where the heading line is.
//
// The heading line is the first line that holds both "番号" and "日時"; but a line
// whose first two fields are exactly "番号" and "日時" (the heading this program
// writes) is taken before it, so that a remark holding both words on the
// operating-time line cannot make a saved file unreadable.
struct FirstPass {
    int lineCount = 0;
    int heading = -1; // 0-based line
    CsvReadError error = CsvReadError::None;
    int errorLine = 0;
};

FirstPass scanLines(CsvLineSource& source) {
    const QString numberName = Texts::numberName();
    const QString dateName = Texts::dateTimeName();
    std::string numberBytes;
    std::string dateBytes;
    appendCp932(numberBytes, numberName);
    appendCp932(dateBytes, dateName);

    FirstPass pass;
    // A file whose lines end in LF only reads as one long first line; say so
    // instead of what that line then looks like.
    bool firstLineHoldsLf = false;
    const auto fail = [&pass, &firstLineHoldsLf](CsvReadError error, int line) {
        const bool lfOnly = firstLineHoldsLf && pass.lineCount <= 1;
        pass.error = lfOnly ? CsvReadError::LfLineEnds : error;
        pass.errorLine = lfOnly ? 0 : line;
        return pass;
    };
    CsvFieldSplitter splitter;
    int exact = -1;
    int containing = -1;
    std::string_view line;
    while (source.next(line)) {
        const int index = pass.lineCount++;
        if (index == 0) firstLineHoldsLf = std::memchr(line.data(), '\n', line.size()) != nullptr;
        if (pass.lineCount > kCsvMaxLines) return fail(CsvReadError::TooManyLines, pass.lineCount);
        if (line.size() > kCsvMaxLineBytes) return fail(CsvReadError::LineTooLong, pass.lineCount);
        if (std::memchr(line.data(), '\0', line.size()) != nullptr)
            return fail(CsvReadError::NulByte, pass.lineCount);
        if (exact >= 0) continue; // only the limits are left to check
        if (!line.empty() && (line[0] == numberBytes[0] || line[0] == '"')) {
            const auto& fields = splitter.split(line);
            if (fields.size() >= 2 && fields[0] == numberBytes && fields[1] == dateBytes) exact = index;
        }
        if (containing >= 0 || exact >= 0) continue;
        const std::optional<QString> text = decodeCp932(line);
        if (!text) return fail(CsvReadError::InvalidEncoding, pass.lineCount);
        if (text->contains(numberName) && text->contains(dateName)) containing = index;
    }
    if (source.error() != CsvReadError::None) return fail(source.error(), pass.lineCount + 1);
    pass.heading = exact >= 0 ? exact : containing;
    if (pass.heading < 0 || (firstLineHoldsLf && pass.lineCount == 1))
        return fail(CsvReadError::NoHeading, 0);
    return pass;
}

// The columns of the heading line: value channels added to the data set in
// column order, the first "日時" column as the time; number, run-marker and
// remarks columns (and further "日時" columns) are dropped.
CsvReadError setUpColumns(const QStringList& headings, DataSet& data, CsvDataColumns& columns) {
    if (headings.size() > kCsvMaxColumns) return CsvReadError::TooManyColumns;
    columns.fieldCount = static_cast<int>(headings.size());
    columns.timeColumn = -1;
    for (int c = 0; c < headings.size(); ++c) {
        Channel channel;
        channel.kind.setTitle(headings[c]);
        switch (channel.kind.number()) {
        case ChannelKind::kDateTime:
            if (columns.timeColumn < 0) columns.timeColumn = c;
            break;
        case ChannelKind::kRecordNumber:
        case ChannelKind::kRunMarker:
        case ChannelKind::kRemarks:
            break;
        default:
            data.addChannel(std::move(channel));
            columns.valueColumns.push_back(c);
            columns.channels.push_back(&data.channel(data.channelCount()));
        }
    }
    return columns.timeColumn < 0 ? CsvReadError::NoTimeColumn : CsvReadError::None;
}

CsvReadResult readCsvLines(CsvLineSource& source, const QString& fileName) {
    const FirstPass pass = scanLines(source);
    if (pass.error != CsvReadError::None) return failure(pass.error, pass.errorLine);
    if (!source.restart()) return failure(CsvReadError::CannotRead);

    // The lines before the heading line, decoded.
    CsvFieldSplitter splitter;
    std::vector<CsvTextLine> information;
    std::optional<QStringList> opeTimeFields;
    std::string_view line;
    for (int index = 0; index < pass.heading; ++index) {
        if (!source.next(line)) return failure(CsvReadError::CannotRead, index + 1);
        std::optional<QString> text = decodeCp932(line);
        std::optional<QStringList> fields = decodeFields(splitter, line);
        if (!text || !fields) return failure(CsvReadError::InvalidEncoding, index + 1);
        // The operating-time line holds texts typed by the operator: it is read
        // only as what it is, never as an information line.
        if (!opeTimeFields && isOperatingTimeLine(*text))
            opeTimeFields = std::move(*fields);
        else
            information.push_back({std::move(*text), std::move(*fields)});
    }
    const int headingLine = pass.heading + 1;
    if (!source.next(line)) return failure(CsvReadError::CannotRead, headingLine);
    const std::optional<QStringList> headings = decodeFields(splitter, line);
    if (!headings) return failure(CsvReadError::InvalidEncoding, headingLine);

    auto data = std::make_unique<DataSet>();
    CsvDataColumns columns;
    if (const CsvReadError error = setUpColumns(*headings, *data, columns); error != CsvReadError::None)
        return failure(error, headingLine);
    const int dataLines = pass.lineCount - headingLine;
    const std::int64_t storedValues = static_cast<std::int64_t>(dataLines) * (data->channelCount() + 2);
    if (storedValues > kCsvMaxStoredValues) return failure(CsvReadError::TooManyValues);

    data->times.reserve(dataLines);
    data->runMarkers.reserve(dataLines);
    for (Channel* channel : columns.channels)
        channel->reserve(dataLines);
    const CsvDataLinesResult read = readCsvDataLines(source, headingLine + 1, pass.lineCount, columns, *data);
    if (read.error != CsvReadError::None) return failure(read.error, read.line);

    auto status = std::make_shared<LoggerStatus>();
    readInformationLines(information, *status);
    // An operating-time table has a row a day: a record it cannot hold would show
    // an empty table. A stray date far from the others is what makes one.
    if (status->model.operatingTimeEnabled() && data->size() > 0 && OperatingTime::dayCount(*data) == 0)
        return failure(CsvReadError::SpanTooLong, read.outlyingLine);
    status->others = fileName;
    data->setStatus(std::move(status));
    data->setOrigin(DataSet::kFile);

    CsvReadResult result;
    result.data = std::move(data);
    result.opeTimeFields = std::move(opeTimeFields);
    return result;
}

} // namespace

CsvReadResult readCsvBytes(std::string_view bytes, const QString& fileName) {
    CsvBytesLineSource source(bytes);
    return readCsvLines(source, fileName);
}

CsvReadResult readCsvFile(const QString& path) {
    if (!holdsCsvExtension(path)) return failure(CsvReadError::NotCsvPath);
    // Only regular files: a pipe or a device could block the reading forever.
    if (!QFileInfo(path).isFile()) return failure(CsvReadError::CannotRead);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return failure(CsvReadError::CannotRead);
    if (file.size() > kCsvMaxFileBytes) return failure(CsvReadError::FileTooLarge);
    CsvFileLineSource source(file);
    return readCsvLines(source, fileNameOfPath(path));
}

} // namespace talix
