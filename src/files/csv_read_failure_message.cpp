/*
 * Turns reader outcomes into the texts the windows show. reasonText maps each CsvReadError to one
 * Texts entry and fills the limit that was exceeded into its placeholder. faultText does the same
 * for the fault of a skipped line. csvReadFailureMessage puts the file line in front when there is
 * one. skippedLinesMessage builds a count line, then one line per named skipped line, then a line
 * for those that were only counted.
 */
#include "files/csv_read_failure_message.h"

#include "core/texts.h"
#include "opetime/operating_time.h"

namespace talix {

namespace {

QString reasonText(CsvReadError error) {
    switch (error) {
    case CsvReadError::None:
        // None has no reason and gives an empty text, which csvReadFailureMessage still prefixes
        // when line > 0.
        return {};
    case CsvReadError::NotCsvPath:
        return Texts::fileNameWithoutCsv();
    case CsvReadError::CannotRead:
        return Texts::fileCannotBeRead();
    case CsvReadError::FileTooLarge:
        return Texts::fileTooLarge().arg(kCsvMaxFileBytes);
    case CsvReadError::NulByte:
        return Texts::fileHasNulByte();
    case CsvReadError::LineTooLong:
        return Texts::lineTooLong().arg(kCsvMaxLineBytes);
    case CsvReadError::TooManyLines:
        return Texts::tooManyLines().arg(kCsvMaxLines);
    case CsvReadError::InvalidEncoding:
        return Texts::notShiftJisText();
    case CsvReadError::NoHeading:
        return Texts::noHeadingLine();
    case CsvReadError::NoTimeColumn:
        return Texts::noTimeColumn();
    case CsvReadError::TooManyColumns:
        return Texts::tooManyColumns().arg(kCsvMaxColumns);
    case CsvReadError::TooManyValues:
        return Texts::tooManyValues().arg(kCsvMaxStoredValues);
    case CsvReadError::TooManyFields:
        return Texts::tooManyFields();
    case CsvReadError::BadTime:
        return Texts::timeNotADate();
    case CsvReadError::BadValue:
        return Texts::valueOutOfRange();
    case CsvReadError::MissingTime:
        return Texts::valuesWithoutTime();
    case CsvReadError::SpanTooLong:
        // A span that is too long exceeds the day limit of the operating-time table, not a byte or
        // line limit.
        return Texts::timeTooFarApart().arg(OperatingTime::kMaxDayCount);
    case CsvReadError::LfLineEnds:
        return Texts::lfLineEnds();
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer; it reads
    // as an unreadable file.
    return Texts::fileCannotBeRead();
}

QString faultText(CsvLineFault fault) {
    switch (fault) {
    case CsvLineFault::ValueNotANumber:
        return Texts::valueNotANumber();
    case CsvLineFault::FieldsMissing:
        return Texts::valueFieldsMissing();
    case CsvLineFault::LineCut:
        return Texts::lineCutShort();
    case CsvLineFault::Unreadable:
        // Unreadable falls through to the shared return, which also covers any out-of-range value.
        break;
    }
    return Texts::lineUnreadable();
}

} // namespace

QString csvReadFailureMessage(CsvReadError error, int line) {
    const QString reason = reasonText(error);
    return line > 0 ? Texts::atFileLine().arg(line) + reason : reason;
}

QStringList skippedLinesMessage(const CsvSkippedLines& skipped) {
    if (skipped.empty()) return {};
    // The first line counts every skipped line, named or not.
    QStringList lines{Texts::dataLinesLeftOut().arg(skipped.count())};
    for (const CsvSkippedLine& line : skipped.named())
        lines.push_back(Texts::atFileLine().arg(line.line) + faultText(line.fault));
    // named() holds at most kNamedLines entries: with 8 skipped and 5 named, the last line reports
    // 3 more; with 5 or fewer skipped there is no such line.
    if (const auto more = skipped.count() - static_cast<int>(skipped.named().size()); more > 0)
        lines.push_back(Texts::moreLinesLeftOut().arg(more));
    return lines;
}

} // namespace talix
