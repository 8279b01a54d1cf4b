/*
 * Turns an operating-time model into a report of plain values and prints it three ways.
 * makeOperatingTimeReport copies the heading fields and adds one row per day with a running total.
 * The text, CSV and JSON writers then only format those rows. The text form aligns its columns by
 * display width; CSV and JSON use ISO dates and one decimal.
 */
#include "cli/ope_time_report.h"
#include "opetime/operating_time_text.h"

#include "cli/output_fields.h"
#include "cli/text_columns.h"
#include "core/format.h"
#include "core/numbers.h"
#include "core/texts.h"
#include "opetime/operating_time.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace talix {

namespace {

// The separator between table columns and between header items in the text form.
const QString kGap = QStringLiteral("  ");

// The ISO date of the CSV and JSON forms, apart from the pattern the text table uses.
QString isoDate(double day) {
    return formatDate(day, u"yyyy-mm-dd");
}

} // namespace

OpeTimeReport makeOperatingTimeReport(const OperatingTime& model) {
    OpeTimeReport report;
    report.modelName = model.modelName();
    report.typeName = model.typeName();
    report.channelText = model.channelNumber();
    report.threshold = model.threshold();
    report.total = model.accumulationOperatingTime();
    // Summed as the total is, in whole seconds: the last day's cumulative hours
    // are the total.
    long long seconds = 0;
    // The seconds are summed as integers and converted per row, so rounding does not build up:
    // days of 5400 s and 1800 s give cumulative 1.5, then 2.0 hours.
    for (int i = 0; i < model.dayCount(); ++i) {
        const OperatingDay& day = *model.oneDay(i);
        seconds += day.gData().operatingSeconds();
        report.days.push_back(
            {day.date(), day.gData().hours(), day.ref(), static_cast<double>(seconds) / 3600.0});
    }
    return report;
}

QString operatingTimeReportText(const OpeTimeReport& report) {
    QString text;
    QStringList header;
    // An empty value drops its label too; with every value empty the header line is left out.
    const auto addHeader = [&header](const QString& label, const QString& value) {
        if (!value.isEmpty()) header << label + QLatin1Char(' ') + value;
    };
    addHeader(Texts::modelHeading(), report.modelName);
    addHeader(Texts::typeHeading(), report.typeName);
    addHeader(Texts::remarksHeading(), report.channelText);
    if (!header.isEmpty()) text += header.join(kGap) + QLatin1Char('\n');
    text += operatingTotalsText(report.threshold, report.total) + QLatin1Char('\n');

    std::vector<QString> dates;
    std::vector<QString> hours;
    std::vector<QString> totals;
    // Each column is as wide as the wider of its heading and its widest cell: a heading of width 4
    // and dates of width 10 give 10.
    int dateWidth = displayWidth(Texts::dateHeading());
    int hoursWidth = displayWidth(Texts::operatingTime());
    int remarkWidth = displayWidth(Texts::remarksName());
    int totalWidth = displayWidth(Texts::cumulativeOperatingTime());
    for (const OpeTimeReportDay& day : report.days) {
        dates.push_back(formatDate(day.date, Texts::operatingDatePattern()));
        hours.push_back(operatingHoursText(day.hours));
        totals.push_back(operatingHoursText(day.cumulative));
        dateWidth = std::max(dateWidth, displayWidth(dates.back()));
        hoursWidth = std::max(hoursWidth, displayWidth(hours.back()));
        remarkWidth = std::max(remarkWidth, displayWidth(day.remark));
        totalWidth = std::max(totalWidth, displayWidth(totals.back()));
    }
    const auto row = [&](const QString& date, const QString& hour, const QString& remark,
                         const QString& total) {
        // Dates and remarks are padded on the right and the two hour columns on the left, so the
        // numbers line up at their ends.
        return padRight(date, dateWidth) + kGap + padLeft(hour, hoursWidth) + kGap +
               padRight(remark, remarkWidth) + kGap + padLeft(total, totalWidth) + QLatin1Char('\n');
    };
    text += row(Texts::dateHeading(), Texts::operatingTime(), Texts::remarksName(),
                Texts::cumulativeOperatingTime());
    for (std::size_t i = 0; i < report.days.size(); ++i)
        text += row(dates[i], hours[i], report.days[i].remark, totals[i]);
    return text;
}

QString operatingTimeReportCsv(const OpeTimeReport& report) {
    // The CSV header row is fixed, not taken from Texts as the text table's headings are.
    QString text = QStringLiteral("date,hours,remark,cumulative\n");
    for (const OpeTimeReportDay& day : report.days)
        text += isoDate(day.date) + QLatin1Char(',') + formatNumber(day.hours, u"0.0") + QLatin1Char(',') +
                csvField(day.remark) + QLatin1Char(',') + formatNumber(day.cumulative, u"0.0") +
                QLatin1Char('\n');
    return text;
}

QString operatingTimeReportJson(const OpeTimeReport& report) {
    QJsonArray days;
    for (const OpeTimeReportDay& day : report.days)
        days.append(QJsonObject{{QStringLiteral("date"), isoDate(day.date)},
                                {QStringLiteral("hours"), oneDecimal(day.hours)},
                                {QStringLiteral("remark"), day.remark},
                                {QStringLiteral("cumulative"), oneDecimal(day.cumulative)}});
    const QJsonObject root{
        {QStringLiteral("threshold"), report.threshold}, {QStringLiteral("total"), oneDecimal(report.total)},
        {QStringLiteral("model"), report.modelName},     {QStringLiteral("type"), report.typeName},
        {QStringLiteral("note"), report.channelText},    {QStringLiteral("days"), days}};
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

} // namespace talix
