#pragma once
// One channel of a data set: points 1..Size, each a value with two alarm flags,
// the kind of the channel, and the indexes of its extremes kept on every append.
#include "data/channel_kind.h"
#include "data/chunked_series.h"

#include <optional>

namespace talix {

// One point as the rest of the program sees it.
struct ChannelPoint {
    double value = 0.0;
    bool alarmUpper = false;
    bool alarmLower = false;
};

class Channel {
public:
    ChannelKind kind;

    void append(double value) {
        if (m_values.size() != 0 && value < m_lastValue) m_ascending = false;
        m_lastValue = value;
        m_values.push_back(value);
        const int n = size();
        // Ties keep the earlier point.
        if (m_maxIndex == 0 || m_maxValue < value) {
            m_maxIndex = n;
            m_maxValue = value;
        }
        if (m_minIndex == 0 || m_minValue > value) {
            m_minIndex = n;
            m_minValue = value;
        }
    }
    void appendChannel(const Channel& other);
    // Appends the values of another channel whose values, like this one's, are all
    // numbers (no NaN), taking its storage over; the extremes come out as
    // appending the values one by one makes them. other is left empty.
    void appendMoved(Channel&& other);

    // Points are 1-based; asking outside 1..Size is a programming error.
    double value(int index) const { return m_values.value(slot(index)); }
    void setValueAt(int index, double value);
    double convertedValue(int index) const;
    ChannelPoint row(int index) const;

    double maximumValue() const { return value(maximumIndex()); }
    double minimumValue() const { return value(minimumIndex()); }
    double convertedMaximum() const { return convertedValue(maximumIndex()); }
    double convertedMinimum() const { return convertedValue(minimumIndex()); }

    void setAlarmUpper(int index);
    void setAlarmLower(int index);
    bool alarmUpper(int index) const { return m_values.flags(slot(index)) & kUpperFlag; }
    bool alarmLower(int index) const { return m_values.flags(slot(index)) & kLowerFlag; }
    bool alarm(int index) const { return m_values.flags(slot(index)) != 0; }
    void checkUpperAlarm(double limit);
    void checkLowerAlarm(double limit);

    int size() const { return static_cast<int>(m_values.size()); }
    // Whether no value is below the one before it, when that is known: appends keep
    // it known, a changed value makes it unknown.
    std::optional<bool> ascending() const {
        return m_orderKnown ? std::optional<bool>(m_ascending) : std::nullopt;
    }
    int endIndex() const { return size(); }
    int maximumIndex() const { return m_maxIndex; }
    int minimumIndex() const { return m_minIndex; }

    // Raw access for views that loop over many points (0-based runs).
    const ChunkedSeries& series() const { return m_values; }
    void reserve(int points) { m_values.reserve(static_cast<std::size_t>(points)); }

private:
    static constexpr std::uint8_t kUpperFlag = 1;
    static constexpr std::uint8_t kLowerFlag = 2;
    static std::size_t slot(int index) { return static_cast<std::size_t>(index - 1); }

    ChunkedSeries m_values;
    int m_maxIndex = 0;
    int m_minIndex = 0;
    double m_maxValue = 0.0; // value at m_maxIndex, kept to spare a lookup per append
    double m_minValue = 0.0;
    double m_lastValue = 0.0; // of the last append
    bool m_ascending = true;
    bool m_orderKnown = true;
};

} // namespace talix
