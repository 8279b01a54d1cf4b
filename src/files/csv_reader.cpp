#include "files/csv_reader.h"

#include "core/cp932_codec.h"
#include "core/texts.h"
#include "data/data_set.h"
#include "files/csv_bytes_line_source.h"
#include "files/csv_data_lines.h"
#include "files/csv_data_region.h"
#include "files/csv_fields.h"
#include "files/csv_file_line_source.h"
#include "files/csv_file_paths.h"
#include "files/csv_information_block.h"
#include "files/csv_line_checks.h"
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

// What comes of the lines before the heading line and of the heading line itself.
struct CsvHead {
    std::vector<CsvTextLine> information;
    std::optional<QStringList> opeTimeFields;
    std::unique_ptr<DataSet> data;
    CsvDataColumns columns;
    CsvReadError error = CsvReadError::None;
    int errorLine = 0;
};

// Decodes the lines before the heading line and sets up the columns of the heading.
void readHead(const std::vector<std::string>& before, std::string_view headingLine, CsvHead& head) {
    CsvFieldSplitter splitter;
    for (std::size_t index = 0; index < before.size(); ++index) {
        const std::string_view line = before[index];
        std::optional<QString> text = decodeCp932(line);
        std::optional<QStringList> fields = decodeFields(splitter, line);
        if (!text || !fields) {
            head.error = CsvReadError::InvalidEncoding;
            head.errorLine = static_cast<int>(index) + 1;
            return;
        }
        // The operating-time line holds texts typed by the operator: it is read
        // only as what it is, never as an information line.
        if (!head.opeTimeFields && isOperatingTimeLine(*text))
            head.opeTimeFields = std::move(*fields);
        else
            head.information.push_back({std::move(*text), std::move(*fields)});
    }
    head.errorLine = static_cast<int>(before.size()) + 1;
    const std::optional<QStringList> headings = decodeFields(splitter, headingLine);
    if (!headings) {
        head.error = CsvReadError::InvalidEncoding;
        return;
    }
    head.data = std::make_unique<DataSet>();
    head.error = setUpColumns(*headings, *head.data, head.columns);
}

// Whether dataLines lines after the heading stay within the values a file may hold.
bool withinStoredValues(int dataLines, const DataSet& data) {
    return static_cast<std::int64_t>(dataLines) * (data.channelCount() + 2) <= kCsvMaxStoredValues;
}

CsvReadResult finishRead(CsvHead& head, const CsvTimeSpan& span, const CsvSkippedLines& skipped,
                         const QString& fileName) {
    DataSet& data = *head.data;
    auto status = std::make_shared<LoggerStatus>();
    readInformationLines(head.information, *status);
    // An operating-time table has a row a day: a record it cannot hold would show
    // an empty table. A stray date far from the others is what makes one.
    if (status->model.operatingTimeEnabled() && data.size() > 0 && OperatingTime::dayCount(data) == 0)
        return failure(CsvReadError::SpanTooLong, span.outlyingLine(data.times));
    status->others = fileName;
    data.setStatus(std::move(status));
    data.setOrigin(DataSet::kFile);

    CsvReadResult result;
    result.data = std::move(head.data);
    result.opeTimeFields = std::move(head.opeTimeFields);
    result.skipped = skipped;
    return result;
}

// A file whose first line holding both heading words is not the exact heading:
// an exact heading further down would take its place, so the heading is known
// only after the last line, and the lines are read a second time.
CsvReadResult readAfterCounting(CsvLineSource& source, const CsvLineChecks& checks, const QString& fileName,
                                CsvUnreadableLines unreadable) {
    if (!source.restart()) return failure(CsvReadError::CannotRead);
    std::vector<std::string> before;
    std::string_view line;
    for (int index = 0; index < checks.heading(); ++index) {
        if (!source.next(line)) return failure(CsvReadError::CannotRead, index + 1);
        before.emplace_back(line);
    }
    const int headingLine = checks.heading() + 1;
    if (!source.next(line)) return failure(CsvReadError::CannotRead, headingLine);
    CsvHead head;
    readHead(before, line, head);
    if (head.error != CsvReadError::None) return failure(head.error, head.errorLine);
    head.columns.unreadable = unreadable;
    const int dataLines = checks.lineCount() - headingLine;
    if (!withinStoredValues(dataLines, *head.data)) return failure(CsvReadError::TooManyValues);

    DataSet& data = *head.data;
    data.times.reserve(dataLines);
    for (Channel* channel : head.columns.channels)
        channel->reserve(dataLines);
    CsvDataLineReader reader(head.columns, CsvPointChannels{&data.times, head.columns.channels});
    int lineNumber = headingLine;
    while (source.next(line)) {
        // The file changed since its lines were counted.
        if (source.lineCut()) return failure(CsvReadError::CannotRead, lineNumber);
        if (++lineNumber > checks.lineCount()) return failure(CsvReadError::CannotRead, lineNumber);
        if (source.lineUnended()) {
            reader.addCut(line, lineNumber);
            continue;
        }
        if (const CsvReadError error = reader.add(line, lineNumber); error != CsvReadError::None)
            return failure(error, lineNumber);
    }
    if (source.error() != CsvReadError::None || lineNumber != checks.lineCount())
        return failure(CsvReadError::CannotRead, lineNumber);
    data.runMarkers.appendRun(data.times.size());
    return finishRead(head, reader.span(), reader.skipped(), fileName);
}

// Reads the lines in one pass. Every line gets the checks of the whole file; the
// first fault of the head or the data lines is kept and the rest of the file only
// checked, so that the reason given is the same as if the file had been checked
// whole first: a fault of the whole file (its limits, NUL bytes, the heading) comes
// before a fault of the head, and that before a count of values over the limit,
// and that before a fault of a data line. The data lines after an exact heading
// are read as a region of their own, in parts side by side when they are many.
CsvReadResult readCsvLines(CsvLineSource& source, const QString& fileName, const CsvPartition& partition,
                           CsvUnreadableLines unreadable) {
    // The file's headings, labels and units are read as Japanese whatever the interface shows.
    const Texts::WordingScope fileWording(Wording::Japanese);
    CsvLineChecks checks;
    bool checksOnly = false;
    std::vector<std::string> before;
    CsvHead head;
    std::optional<CsvDataRegion> region;
    int headingLine = 0; // 1-based
    std::string_view line;
    while (source.next(line)) {
        if (!(source.lineCut() ? checks.addCut(source.cutLineHoldsLf()) : checks.add(line))) break;
        if (checksOnly) continue;
        const int lineNumber = checks.lineCount();
        if (checks.containingHeading() >= 0) {
            checksOnly = true; // the heading is known only at the end
        } else if (checks.exactHeading() == lineNumber - 1) {
            headingLine = lineNumber;
            readHead(before, line, head);
            before.clear();
            if (head.error != CsvReadError::None) {
                checksOnly = true;
                continue;
            }
            head.columns.unreadable = unreadable;
            region = readCsvDataRegion(source, headingLine, head.columns, *head.data, partition);
            checks.addCheckedLines(region->lines, region->fault, region->faultLine);
            break;
        } else {
            before.emplace_back(line);
        }
    }
    checks.finish(region ? CsvReadError::None : source.error());
    if (checks.error() != CsvReadError::None) return failure(checks.error(), checks.errorLine());
    if (headingLine == 0) return readAfterCounting(source, checks, fileName, unreadable);
    if (head.error != CsvReadError::None) return failure(head.error, head.errorLine);
    if (!withinStoredValues(checks.lineCount() - headingLine, *head.data))
        return failure(CsvReadError::TooManyValues);
    if (region->dataError != CsvReadError::None) return failure(region->dataError, region->dataErrorLine);
    return finishRead(head, region->span, region->skipped, fileName);
}

} // namespace

CsvReadResult readCsvBytes(std::string_view bytes, const QString& fileName, const CsvPartition& partition,
                           CsvUnreadableLines unreadable) {
    CsvBytesLineSource source(bytes);
    return readCsvLines(source, fileName, partition, unreadable);
}

CsvReadResult readCsvFile(const QString& path, const CsvPartition& partition) {
    if (!holdsCsvExtension(path)) return failure(CsvReadError::NotCsvPath);
    // Only regular files: a pipe or a device could block the reading forever.
    if (!QFileInfo(path).isFile()) return failure(CsvReadError::CannotRead);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return failure(CsvReadError::CannotRead);
    if (file.size() > kCsvMaxFileBytes) return failure(CsvReadError::FileTooLarge);
    CsvFileLineSource source(file);
    return readCsvLines(source, fileNameOfPath(path), partition, CsvUnreadableLines::FailTheRead);
}

} // namespace talix
