#include "files/csv_reader.h"

#include "core/lang_japanese.h"
#include "data/all_data.h"
#include "files/csv_codec.h"
#include "files/csv_data_lines.h"
#include "files/csv_fields.h"
#include "files/csv_file_line_source.h"
#include "files/csv_file_paths.h"
#include "files/csv_information_block.h"
#include "files/csv_ope_time_line.h"
#include "model/hard_status.h"

#include <QFileInfo>

#include <cstring>

namespace talix {

namespace {

CsvReadResult Failure(CsvReadError error, int line = 0) {
    CsvReadResult result;
    result.error = error;
    result.line = line;
    return result;
}

std::optional<QStringList> DecodeFields(CsvFieldSplitter& splitter, std::string_view line) {
    QStringList texts;
    for (const std::string_view field : splitter.Split(line)) {
        std::optional<QString> text = DecodeCp932(field);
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

FirstPass ScanLines(CsvLineSource& source) {
    const auto& t = Lang();
    const QString numberName = t.Lang_REC_NUMBER_NAME();
    const QString dateName = t.Lang_REC_DATE_NAME();
    std::string numberBytes;
    std::string dateBytes;
    AppendCp932(numberBytes, numberName);
    AppendCp932(dateBytes, dateName);

    FirstPass pass;
    const auto fail = [&pass](CsvReadError error, int line) {
        pass.error = error;
        pass.errorLine = line;
        return pass;
    };
    CsvFieldSplitter splitter;
    int exact = -1;
    int containing = -1;
    std::string_view line;
    while (source.Next(line)) {
        const int index = pass.lineCount++;
        if (pass.lineCount > kCsvMaxLines) return fail(CsvReadError::TooManyLines, pass.lineCount);
        if (line.size() > kCsvMaxLineBytes) return fail(CsvReadError::LineTooLong, pass.lineCount);
        if (std::memchr(line.data(), '\0', line.size()) != nullptr)
            return fail(CsvReadError::NulByte, pass.lineCount);
        if (exact >= 0) continue; // only the limits are left to check
        if (!line.empty() && (line[0] == numberBytes[0] || line[0] == '"')) {
            const auto& fields = splitter.Split(line);
            if (fields.size() >= 2 && fields[0] == numberBytes && fields[1] == dateBytes) exact = index;
        }
        if (containing >= 0 || exact >= 0) continue;
        const std::optional<QString> text = DecodeCp932(line);
        if (!text) return fail(CsvReadError::InvalidEncoding, pass.lineCount);
        if (text->contains(numberName) && text->contains(dateName)) containing = index;
    }
    if (source.Error() != CsvReadError::None) return fail(source.Error(), pass.lineCount + 1);
    pass.heading = exact >= 0 ? exact : containing;
    if (pass.heading < 0) return fail(CsvReadError::NoHeading, 0);
    return pass;
}

// The columns of the heading line: value channels added to the data set in
// column order, the first "日時" column as the time; number, run-marker and
// remarks columns (and further "日時" columns) are dropped.
CsvReadError SetUpColumns(const QStringList& headings, Class_AllData& data, CsvDataColumns& columns) {
    if (headings.size() > kCsvMaxColumns) return CsvReadError::TooManyColumns;
    columns.fieldCount = static_cast<int>(headings.size());
    columns.timeColumn = -1;
    for (int c = 0; c < headings.size(); ++c) {
        Class_OneData channel;
        channel.SUB_DATA_KIND.setTitle_(headings[c]);
        switch (channel.SUB_DATA_KIND.value_()) {
        case Class_DataKind::kDateTime:
            if (columns.timeColumn < 0) columns.timeColumn = c;
            break;
        case Class_DataKind::kRecordNumber:
        case Class_DataKind::kRunMarker:
        case Class_DataKind::kRemarks:
            break;
        default:
            data.DataValueAdd(std::move(channel));
            columns.valueColumns.push_back(c);
            columns.channels.push_back(&data.DataValue(data.DataValueCount()));
        }
    }
    return columns.timeColumn < 0 ? CsvReadError::NoTimeColumn : CsvReadError::None;
}

CsvReadResult ReadCsvLines(CsvLineSource& source, const QString& fileName) {
    const FirstPass pass = ScanLines(source);
    if (pass.error != CsvReadError::None) return Failure(pass.error, pass.errorLine);
    if (!source.Restart()) return Failure(CsvReadError::CannotRead);

    // The lines before the heading line, decoded.
    CsvFieldSplitter splitter;
    std::vector<CsvTextLine> information;
    std::optional<QStringList> opeTimeFields;
    std::string_view line;
    for (int index = 0; index < pass.heading; ++index) {
        if (!source.Next(line)) return Failure(CsvReadError::CannotRead, index + 1);
        std::optional<QString> text = DecodeCp932(line);
        std::optional<QStringList> fields = DecodeFields(splitter, line);
        if (!text || !fields) return Failure(CsvReadError::InvalidEncoding, index + 1);
        // The operating-time line holds texts typed by the operator: it is read
        // only as what it is, never as an information line.
        if (!opeTimeFields && IsOpeTimeLine(*text))
            opeTimeFields = std::move(*fields);
        else
            information.push_back({std::move(*text), std::move(*fields)});
    }
    const int headingLine = pass.heading + 1;
    if (!source.Next(line)) return Failure(CsvReadError::CannotRead, headingLine);
    const std::optional<QStringList> headings = DecodeFields(splitter, line);
    if (!headings) return Failure(CsvReadError::InvalidEncoding, headingLine);

    auto data = std::make_unique<Class_AllData>();
    CsvDataColumns columns;
    if (const CsvReadError error = SetUpColumns(*headings, *data, columns); error != CsvReadError::None)
        return Failure(error, headingLine);
    const int dataLines = pass.lineCount - headingLine;
    const std::int64_t storedValues = static_cast<std::int64_t>(dataLines) * (data->DataValueCount() + 2);
    if (storedValues > kCsvMaxStoredValues) return Failure(CsvReadError::TooManyValues);

    data->RecDate.Reserve(dataLines);
    data->DataType.Reserve(dataLines);
    for (Class_OneData* channel : columns.channels)
        channel->Reserve(dataLines);
    const CsvDataLinesResult read = ReadCsvDataLines(source, headingLine + 1, pass.lineCount, columns, *data);
    if (read.error != CsvReadError::None) return Failure(read.error, read.line);

    auto status = std::make_shared<Class_HardStatus>();
    ReadInformationLines(information, *status);
    status->HARDSTAT_OTHERS = fileName;
    data->setHardStatus(std::move(status));
    data->setDataFormType(Class_AllData::kFile);

    CsvReadResult result;
    result.data = std::move(data);
    result.opeTimeFields = std::move(opeTimeFields);
    return result;
}

} // namespace

CsvReadResult ReadCsvBytes(std::string_view bytes, const QString& fileName) {
    CsvBytesLineSource source(bytes);
    return ReadCsvLines(source, fileName);
}

CsvReadResult ReadCsvFile(const QString& path) {
    if (!HoldsCsvExtension(path)) return Failure(CsvReadError::NotCsvPath);
    // Only regular files: a pipe or a device could block the reading forever.
    if (!QFileInfo(path).isFile()) return Failure(CsvReadError::CannotRead);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return Failure(CsvReadError::CannotRead);
    if (file.size() > kCsvMaxFileBytes) return Failure(CsvReadError::FileTooLarge);
    CsvFileLineSource source(file);
    return ReadCsvLines(source, FileNameOfPath(path));
}

} // namespace talix
