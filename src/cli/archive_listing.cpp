/*
 * Renders archive downloads and machines as indented JSON, as CSV through csvField, or as a padded
 * table whose first row is the header. Both public functions build the same string rows for CSV
 * and for the table, so these two formats share their columns and order. JSON uses the same names
 * as keys and keeps numbers as numbers.
 */
#include "cli/archive_listing.h"

#include "cli/output_fields.h"
#include "cli/text_columns.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace talix {

namespace {

// Always prints one digit after the point, so 2 shows as 2.0.
QString hoursText(double hours) {
    return QString::number(oneDecimal(hours), 'f', 1);
}

// Columns padded to their widest cell, two spaces apart; numbers to the right.
QString columnsText(const std::vector<QStringList>& rows, const std::vector<bool>& rightAligned) {
    // rightAligned sets the column count, and widths is indexed by cell position. Widths use
    // displayWidth rather than the string length.
    std::vector<int> widths(rightAligned.size(), 0);
    for (const QStringList& row : rows)
        for (qsizetype i = 0; i < row.size(); ++i)
            widths[static_cast<std::size_t>(i)] =
                std::max(widths[static_cast<std::size_t>(i)], displayWidth(row[i]));
    QString text;
    for (const QStringList& row : rows) {
        QString line;
        for (qsizetype i = 0; i < row.size(); ++i) {
            const auto column = static_cast<std::size_t>(i);
            if (i > 0) line += QStringLiteral("  ");
            line += rightAligned[column] ? padLeft(row[i], widths[column]) : padRight(row[i], widths[column]);
        }
        // Trailing spaces left by padding a short or empty last cell are cut, so no line ends in
        // blanks.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        text += line + QLatin1Char('\n');
    }
    return text;
}

QString csvText(const std::vector<QStringList>& rows) {
    QString text;
    for (const QStringList& row : rows) {
        QStringList fields;
        for (const QString& cell : row)
            fields << csvField(cell);
        text += fields.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return text;
}

QString jsonText(const QJsonArray& array) {
    // The whole listing is one indented JSON array.
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

} // namespace

QString archiveListText(const std::vector<ArchiveListRow>& rows, OutputFormat format) {
    if (format == OutputFormat::Json) {
        QJsonArray array;
        for (const ArchiveListRow& row : rows) {
            const ArchivedDownload& d = row.download;
            // id and points are cast to qint64 so they are stored as JSON numbers; hours are
            // rounded by oneDecimal, as in the table.
            array.append(QJsonObject{{QStringLiteral("id"), static_cast<qint64>(d.id)},
                                     {QStringLiteral("machines"), QJsonArray::fromStringList(row.machines)},
                                     {QStringLiteral("logger"), d.loggerSerial},
                                     {QStringLiteral("first_record"), d.firstRecord},
                                     {QStringLiteral("last_record"), d.lastRecord},
                                     {QStringLiteral("points"), static_cast<qint64>(d.points)},
                                     {QStringLiteral("hours"), oneDecimal(row.hours)},
                                     {QStringLiteral("source"), archiveSourceName(d.source)},
                                     {QStringLiteral("source_path"), d.sourcePath}});
        }
        return jsonText(array);
    }
    std::vector<QStringList> table{
        {QStringLiteral("id"), QStringLiteral("machines"), QStringLiteral("logger"),
         QStringLiteral("first_record"), QStringLiteral("last_record"), QStringLiteral("points"),
         QStringLiteral("hours"), QStringLiteral("source"), QStringLiteral("source_path")}};
    for (const ArchiveListRow& row : rows) {
        const ArchivedDownload& d = row.download;
        // All of a download's machines share one cell, joined by ';'.
        table.push_back({QString::number(d.id), row.machines.join(QLatin1Char(';')), d.loggerSerial,
                         d.firstRecord, d.lastRecord, QString::number(d.points), hoursText(row.hours),
                         archiveSourceName(d.source), d.sourcePath});
    }
    if (format == OutputFormat::Csv) return csvText(table);
    // id, points and hours are right-aligned; the flags follow the header's nine columns in order.
    return columnsText(table, {true, false, false, false, false, true, true, false, false});
}

QString archiveMachinesText(const std::vector<ArchivedMachine>& machines, OutputFormat format) {
    // A machine with no threshold gets an empty cell in CSV and the table, and null in JSON.
    const auto thresholdText = [](const ArchivedMachine& m) {
        return m.threshold ? QString::number(*m.threshold) : QString();
    };
    if (format == OutputFormat::Json) {
        QJsonArray array;
        for (const ArchivedMachine& m : machines)
            array.append(QJsonObject{
                {QStringLiteral("id"), static_cast<qint64>(m.id)},
                {QStringLiteral("name"), m.name},
                {QStringLiteral("note"), m.note},
                {QStringLiteral("threshold"), m.threshold ? QJsonValue(*m.threshold) : QJsonValue()},
                {QStringLiteral("available_hours"), m.availableHours}});
        return jsonText(array);
    }
    std::vector<QStringList> table{{QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("threshold"),
                                    QStringLiteral("available_hours"), QStringLiteral("note")}};
    for (const ArchivedMachine& m : machines)
        table.push_back(
            {QString::number(m.id), m.name, thresholdText(m), QString::number(m.availableHours), m.note});
    if (format == OutputFormat::Csv) return csvText(table);
    // id, threshold and available_hours are right-aligned.
    return columnsText(table, {true, false, true, true, false});
}

} // namespace talix
