/*
 * Keeps a graph window in time over a data set's newest rows and tracks per-channel extremes
 * within it. Each call to follow passes the newest row; when that row's time reaches the window
 * end, or on the first call, the window is laid anew and every channel's lowest and highest row
 * restart at that row. Otherwise each channel's extremes are updated by comparing converted
 * values.
 */
#include "realtime/real_time_follow.h"

#include "core/day_time.h"
#include "data/data_set.h"

#include <algorithm>

namespace talix {

namespace {

constexpr double kShortestSpan = 10 * kOneMinute;
constexpr int kIntervalsInSpan = 10;

} // namespace

// A 1-second interval gives 10 seconds, so the span is 10 minutes; a 2-minute interval gives 20
// minutes.
RealTimeFollow::RealTimeFollow(double interval)
    : m_span(std::max(kIntervalsInSpan * interval, kShortestSpan)) {}

int RealTimeFollow::lowestRow(int channel) const {
    const auto i = static_cast<std::size_t>(channel - 1);
    // A channel below 1 or beyond those seen gives 0.
    return channel >= 1 && i < m_lowest.size() ? m_lowest[i] : 0;
}

int RealTimeFollow::highestRow(int channel) const {
    const auto i = static_cast<std::size_t>(channel - 1);
    return channel >= 1 && i < m_highest.size() ? m_highest[i] : 0;
}

void RealTimeFollow::follow(const DataSet& data, int newestRow) {
    const int channels = data.channelCount();
    const double t = data.times.value(newestRow);
    if (!m_started || t >= m_end) {
        m_started = true;
        // With a 10-minute span the new window runs from 1 minute before the sample to 9 minutes
        // after it.
        m_start = t - m_span / 10;
        m_end = m_start + m_span;
        m_lowest.assign(static_cast<std::size_t>(channels), newestRow);
        m_highest.assign(static_cast<std::size_t>(channels), newestRow);
        return;
    }
    // Keeps existing entries; channels added since start at the newest row.
    m_lowest.resize(static_cast<std::size_t>(channels), newestRow);
    m_highest.resize(static_cast<std::size_t>(channels), newestRow);
    for (int c = 1; c <= channels; ++c) {
        const Channel& channel = data.channel(c);
        const double value = channel.convertedValue(newestRow);
        int& low = m_lowest[static_cast<std::size_t>(c - 1)];
        int& high = m_highest[static_cast<std::size_t>(c - 1)];
        // Strict comparisons keep the earlier row when values tie.
        if (value < channel.convertedValue(low)) low = newestRow;
        if (value > channel.convertedValue(high)) high = newestRow;
    }
}

} // namespace talix
