/*
 * Builds the information texts printed above the graph, list and operating-time printouts, and
 * splits such texts back into lines. Every item is a label, a space and its value, joined with CR
 * LF. The list text is the graph text followed by per-channel statistics over a point range.
 */
#include "print/print_information.h"

#include "core/format.h"
#include "core/texts.h"
#include "data/data_set.h"
#include "model/logger_status.h"
#include "opetime/operating_time.h"

#include <QRegularExpression>

namespace talix {

namespace {

const QString kBreak = QStringLiteral("\r\n");

QString labelled(const QString& label, const QString& value) {
    return label + QLatin1Char(' ') + value;
}

QString valueAndTime(const Channel& times, int point, double value) {
    // A point of 0 or less gets no time, so the text ends in " - " with nothing after it.
    const QString time = point > 0 ? formatDate(times.value(point), Texts::dateTimePattern()) : QString();
    return shownNumberText(value, Texts::twoDecimalPattern()) + QStringLiteral(" - ") + time;
}

} // namespace

QString graphInformation(const DataSet& data) {
    const LoggerStatus* status = data.status().get();
    return dataFormCaption(data) + kBreak + kBreak +
           labelled(Texts::recognitionNameLabel(), status ? status->recognitionNameText() : QString()) +
           kBreak + kBreak +
           labelled(Texts::modelNameLabel(), status ? status->model.modelName() : QString()) + kBreak +
           labelled(Texts::firmwareVersionLabel(), status ? status->firmwareVersionText() : QString());
}

QString listInformation(const DataSet& data, int first, int last) {
    QString text = graphInformation(data);
    // Channels are numbered from 1 up to channelCount inclusive.
    for (int c = 1; c <= data.channelCount(); ++c) {
        const Channel& channel = data.channel(c);
        const ChannelStatistics s = ChannelStatistics::of(channel, first, last);
        text += kBreak + kBreak + channel.kind.title() + kBreak;
        // The highest and lowest lines end in a space before their break. The average line has no
        // break, so the next channel's two breaks leave one empty line between channels.
        text += labelled(Texts::highestCaption(), valueAndTime(data.times, s.highestPoint, s.highest)) +
                QLatin1Char(' ') + kBreak;
        text += labelled(Texts::lowestCaption(), valueAndTime(data.times, s.lowestPoint, s.lowest)) +
                QLatin1Char(' ') + kBreak;
        text += labelled(Texts::averageCaption(), shownNumberText(s.average, Texts::twoDecimalPattern()));
    }
    return text;
}

QString operatingTimeInformation(const DataSet& data, const OperatingTime& operatingTime) {
    const std::pair<QString, QString> items[] = {
        {Texts::modelHeading(), operatingTime.modelName()},
        {Texts::typeHeading(), operatingTime.typeName()},
        {Texts::remarksHeading(), operatingTime.channelNumber()},
        {Texts::firstRecordTimeLabel(), data.firstRecordTimeText()},
        {Texts::lastRecordTimeLabel(), data.lastRecordTimeText()},
    };
    QString text = dataFormCaption(data) + kBreak;
    for (const auto& [label, value] : items)
        text += kBreak + labelled(label, value) + kBreak;
    return text + kBreak;
}

QStringList informationLines(const QString& text) {
    if (text.isEmpty()) return {};
    static const QRegularExpression kLineBreak(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = text.split(kLineBreak);
    // This drops only the one empty entry left by a trailing break: "a\r\nb\r\n" gives "a" and
    // "b", while "\r\n" alone splits into two empty entries and keeps one.
    if (lines.size() > 1 && lines.constLast().isEmpty()) lines.removeLast();
    return lines;
}

} // namespace talix
