/*
 * Keeps a channel's running summary true as points change or arrive. setValueAt marks the order
 * unknown, and appendChannel replays append for each value. appendMoved merges the other channel's
 * extremes and order instead of rescanning its points.
 */
#include "data/channel.h"

namespace talix {

void Channel::setValueAt(int index, double value) {
    m_values.setValue(slot(index), value);
    m_orderKnown = false;
    // The extreme indexes stay where they are; later appends compare with the new value.
    if (index == m_maxIndex) m_maxValue = value;
    if (index == m_minIndex) m_minValue = value;
}

void Channel::appendChannel(const Channel& other) {
    m_values.reserve(m_values.size() + other.m_values.size());
    // Going through append keeps the extremes and order current. Only values are read, so the
    // other channel's alarm flags are not carried over.
    other.m_values.forEachRun(0, other.m_values.size(), [this](const double* v, std::size_t, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i)
            append(v[i]);
    });
}

void Channel::appendMoved(Channel&& other) {
    if (&other == this || other.size() == 0) return;
    const int offset = size();
    // The join is checked too: if this channel ends at 5 and other starts at 3, the result is not
    // ascending.
    if (offset != 0 && other.value(1) < m_lastValue) m_ascending = false;
    m_ascending = m_ascending && other.m_ascending;
    m_orderKnown = m_orderKnown && other.m_orderKnown;
    m_lastValue = other.m_lastValue;
    // Ties keep the earlier point: this channel's.
    if (m_maxIndex == 0 || m_maxValue < other.m_maxValue) {
        // Other's index is 1-based within other, so it is shifted by this channel's size: an
        // offset of 10 and other's maximum at 2 give 12.
        m_maxIndex = offset + other.m_maxIndex;
        m_maxValue = other.m_maxValue;
    }
    if (m_minIndex == 0 || m_minValue > other.m_minValue) {
        m_minIndex = offset + other.m_minIndex;
        m_minValue = other.m_minValue;
    }
    m_values.appendMoved(std::move(other.m_values));
    other.m_maxIndex = other.m_minIndex = 0;
    other.m_ascending = other.m_orderKnown = true;
}

double Channel::convertedValue(int index) const {
    const double base = value(index);
    const auto& scaling = kind.scaling();
    return scaling ? scaling->convert(base) : base;
}

ChannelPoint Channel::row(int index) const {
    return {value(index), alarmUpper(index), alarmLower(index)};
}

void Channel::setAlarmUpper(int index) {
    m_values.setFlags(slot(index), m_values.flags(slot(index)) | kUpperFlag);
}

void Channel::setAlarmLower(int index) {
    m_values.setFlags(slot(index), m_values.flags(slot(index)) | kLowerFlag);
}

void Channel::checkUpperAlarm(double limit) {
    for (int i = 1; i <= endIndex(); ++i)
        if (value(i) >= limit) setAlarmUpper(i);
}

void Channel::checkLowerAlarm(double limit) {
    for (int i = 1; i <= endIndex(); ++i)
        if (value(i) <= limit) setAlarmLower(i);
}

} // namespace talix
