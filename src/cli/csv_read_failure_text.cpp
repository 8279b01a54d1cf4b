/*
 * Maps each CsvReadError to the one-line reason talix-cli prints for a data file that cannot be
 * opened. Limits in the texts come from the reader's constants and from OperatingTime, so a
 * changed limit changes its message with it. Errors that the reader ties to a line get a "line N:
 * " prefix through atLine when a line number is known.
 */
#include "cli/csv_read_failure_text.h"

#include "opetime/operating_time.h"

namespace talix {

namespace {

QString atLine(int line, const QString& what) {
    return line > 0 ? QStringLiteral("line %1: ").arg(line) + what : what;
}

} // namespace

QString csvReadFailureText(CsvReadError error, int line) {
    switch (error) {
    case CsvReadError::None:
        // None gives empty text; openDataFileForCommand calls this only for an error other than
        // None.
        return {};
    case CsvReadError::NotCsvPath:
        return QStringLiteral("the name does not hold .csv");
    case CsvReadError::CannotRead:
        return QStringLiteral("cannot be read (missing, not a regular file, or not permitted)");
    case CsvReadError::FileTooLarge:
        // The number is kCsvMaxFileBytes itself, so the message tracks the reader's check.
        return QStringLiteral("larger than %1 bytes").arg(kCsvMaxFileBytes);
    case CsvReadError::NulByte:
        return atLine(line, QStringLiteral("a NUL byte"));
    case CsvReadError::LineTooLong:
        return atLine(line, QStringLiteral("longer than %1 bytes").arg(kCsvMaxLineBytes));
    case CsvReadError::TooManyLines:
        return QStringLiteral("more than %1 lines").arg(kCsvMaxLines);
    case CsvReadError::InvalidEncoding:
        return atLine(line, QStringLiteral("not Shift-JIS text"));
    case CsvReadError::NoHeading:
        return QStringLiteral("no heading line with 番号 and 日時");
    case CsvReadError::NoTimeColumn:
        return atLine(line, QStringLiteral("the heading line has no 日時 column"));
    case CsvReadError::TooManyColumns:
        return atLine(line, QStringLiteral("more than %1 columns").arg(kCsvMaxColumns));
    case CsvReadError::TooManyValues:
        return QStringLiteral("more than %1 values").arg(kCsvMaxStoredValues);
    case CsvReadError::TooManyFields:
        return atLine(line, QStringLiteral("more fields than the heading line"));
    case CsvReadError::BadTime:
        return atLine(line, QStringLiteral("a time that is not a date"));
    case CsvReadError::BadValue:
        return atLine(line, QStringLiteral("a value out of range"));
    case CsvReadError::LfLineEnds:
        return QStringLiteral("the lines end in LF only (data files end their lines in CR LF)");
    case CsvReadError::MissingTime:
        return atLine(line, QStringLiteral("values without a time"));
    case CsvReadError::SpanTooLong:
        // The day limit is OperatingTime::kMaxDayCount, the size of the operating-time table a
        // time too far from the others would overflow.
        return atLine(line,
                      QStringLiteral("a time far from the others (the operating-time table holds at most "
                                     "%1 days)")
                          .arg(OperatingTime::kMaxDayCount));
    }
    // Reached only for a value outside the listed enumerators, since every case above returns.
    return QStringLiteral("unreadable");
}

} // namespace talix
