/*
 * Builds and describes a data set: fixed kinds for the time and run-marker channels, appending
 * another set's points with a signal, and texts for origin, time span, point count and alarm
 * remarks.
 */
#include "data/data_set.h"

#include "core/format.h"
#include "core/texts.h"

namespace talix {

DataSet::DataSet(QObject* parent) : QObject(parent) {
    times.kind.setNumber(ChannelKind::kDateTime);
    runMarkers.kind.setNumber(ChannelKind::kRunMarker);
}

DataSet::~DataSet() = default;

void DataSet::addChannel(Channel channel) {
    m_channels.push_back(std::make_unique<Channel>(std::move(channel)));
}

void DataSet::append(const DataSet& other) {
    times.appendChannel(other.times);
    runMarkers.appendMarkers(other.runMarkers);
    // Only channels both sets have grow: with 3 here and 2 in other, channel 3 gets no new points.
    const int shared = std::min(channelCount(), other.channelCount());
    for (int c = 1; c <= shared; ++c)
        channel(c).appendChannel(other.channel(c));
    emit dataAdded(other);
}

std::size_t DataSet::memoryBytes() const {
    std::size_t bytes = times.series().memoryBytes() + runMarkers.memoryBytes();
    for (const auto& c : m_channels)
        bytes += c->series().memoryBytes();
    return bytes;
}

void DataSet::setOrigin(int origin) {
    m_origin = origin;
    // Any other origin leaves the saved flag as it was.
    if (origin == kDownload || origin == kRealTime) saved = false;
    if (origin == kFile) saved = true;
}

QString DataSet::originName() const {
    switch (m_origin) {
    case kDownload:
        return Texts::downloadDataOrigin();
    case kRealTime:
        return Texts::realTimeDataOrigin();
    case kFile:
        return Texts::fileDataOrigin();
    default:
        return {};
    }
}

QString DataSet::firstRecordTimeText() const {
    if (times.size() == 0) return {};
    // The minimum is used, not point 1, so times out of order still give the earliest.
    return formatDate(times.minimumValue(), Texts::dateTimePattern());
}

QString DataSet::lastRecordTimeText() const {
    if (times.size() == 0) return {};
    return formatDate(times.maximumValue(), Texts::dateTimePattern());
}

QString DataSet::recordCountText() const {
    return QString::number(size()) + Texts::pointUnit();
}

QString DataSet::reference(int point) const {
    QString titles;
    for (int c = 1; c <= channelCount(); ++c) {
        const Channel& values = channel(c);
        // Points beyond a shorter channel are skipped; each alarmed channel adds its title and a
        // space.
        if (point >= 1 && point <= values.size() && values.alarm(point))
            titles += values.kind.title() + QLatin1Char(' ');
    }
    if (titles.isEmpty()) return {};
    return Texts::alarmRemark() + titles;
}

} // namespace talix
