#include "cli/ope_time_report.h"

#include "cli/text_columns.h"
#include "core/format.h"
#include "core/lang_japanese.h"
#include "core/numbers.h"
#include "opetime/ope_time.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace talix {

namespace {

const QString kGap = QStringLiteral("  ");

// The cumulative label of the operating-time table's header.
QString CumulativeHeading() {
    return QStringLiteral("累積稼働時間");
}

// Hours as the table shows them: one decimal and "H".
QString HoursText(float hours) {
    return FormatNumber(hours, u"0.0") + QLatin1Char('H');
}

double OneDecimal(float hours) {
    return RoundHalfAway(hours, 1);
}

QString CsvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QString IsoDate(double day) {
    return FormatDate(day, u"yyyy-mm-dd");
}

} // namespace

OpeTimeReport MakeOpeTimeReport(const Class_OpeTime& model) {
    OpeTimeReport report;
    report.modelName = model.ModelName();
    report.typeName = model.TypeName();
    report.channelText = model.ChannelNumber();
    report.threshold = model.Threshold();
    report.total = model.AccumulationOpeTime();
    // Summed as the total is: in double, shown in single precision, so that the
    // last day's cumulative hours read as the total.
    double sum = 0.0;
    for (int i = 0; i < model.DayCount(); ++i) {
        const Class_OpeTimeOneDay& day = *model.GetOneDay(i);
        const float hours = day.G_Data().GetOpeTime();
        sum += hours;
        report.days.push_back({day.date_(), hours, day.Ref(), static_cast<float>(sum)});
    }
    return report;
}

QString OpeTimeReportText(const OpeTimeReport& report) {
    const auto& t = Lang();
    QString text;
    QStringList header;
    const auto addHeader = [&header](const QString& label, const QString& value) {
        if (!value.isEmpty()) header << label + QLatin1Char(' ') + value;
    };
    addHeader(t.LANG_OPE_MODEL(), report.modelName);
    addHeader(t.LANG_OPE_TYPE(), report.typeName);
    addHeader(t.LANG_OPE_CHAN_NUM(), report.channelText);
    if (!header.isEmpty()) text += header.join(kGap) + QLatin1Char('\n');
    text += t.LANG_OPE_CHAN_Threshold() + QLatin1Char(' ') + GeneralNumberText(report.threshold) +
            QStringLiteral("V") + kGap + CumulativeHeading() + QLatin1Char(' ') + HoursText(report.total) +
            QLatin1Char('\n');

    std::vector<QString> dates;
    std::vector<QString> hours;
    std::vector<QString> totals;
    int dateWidth = DisplayWidth(t.LANG_OPE_DATE());
    int hoursWidth = DisplayWidth(t.LANG_OPE_TIME());
    int remarkWidth = DisplayWidth(t.Lang_REMARKS_NAME());
    int totalWidth = DisplayWidth(CumulativeHeading());
    for (const OpeTimeReportDay& day : report.days) {
        dates.push_back(FormatDate(day.date, u"yyyy年mm月dd日"));
        hours.push_back(HoursText(day.hours));
        totals.push_back(HoursText(day.cumulative));
        dateWidth = std::max(dateWidth, DisplayWidth(dates.back()));
        hoursWidth = std::max(hoursWidth, DisplayWidth(hours.back()));
        remarkWidth = std::max(remarkWidth, DisplayWidth(day.remark));
        totalWidth = std::max(totalWidth, DisplayWidth(totals.back()));
    }
    const auto row = [&](const QString& date, const QString& hour, const QString& remark,
                         const QString& total) {
        return PadRight(date, dateWidth) + kGap + PadLeft(hour, hoursWidth) + kGap +
               PadRight(remark, remarkWidth) + kGap + PadLeft(total, totalWidth) + QLatin1Char('\n');
    };
    text += row(t.LANG_OPE_DATE(), t.LANG_OPE_TIME(), t.Lang_REMARKS_NAME(), CumulativeHeading());
    for (std::size_t i = 0; i < report.days.size(); ++i)
        text += row(dates[i], hours[i], report.days[i].remark, totals[i]);
    return text;
}

QString OpeTimeReportCsv(const OpeTimeReport& report) {
    QString text = QStringLiteral("date,hours,remark,cumulative\n");
    for (const OpeTimeReportDay& day : report.days)
        text += IsoDate(day.date) + QLatin1Char(',') + FormatNumber(day.hours, u"0.0") + QLatin1Char(',') +
                CsvField(day.remark) + QLatin1Char(',') + FormatNumber(day.cumulative, u"0.0") +
                QLatin1Char('\n');
    return text;
}

QString OpeTimeReportJson(const OpeTimeReport& report) {
    QJsonArray days;
    for (const OpeTimeReportDay& day : report.days)
        days.append(QJsonObject{{QStringLiteral("date"), IsoDate(day.date)},
                                {QStringLiteral("hours"), OneDecimal(day.hours)},
                                {QStringLiteral("remark"), day.remark},
                                {QStringLiteral("cumulative"), OneDecimal(day.cumulative)}});
    const QJsonObject root{
        {QStringLiteral("threshold"), report.threshold}, {QStringLiteral("total"), OneDecimal(report.total)},
        {QStringLiteral("model"), report.modelName},     {QStringLiteral("type"), report.typeName},
        {QStringLiteral("note"), report.channelText},    {QStringLiteral("days"), days}};
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
}

} // namespace talix
