#pragma once
// Data sets for the graph tests: times, run markers and value channels of given kinds.
#include "core/day_time.h"
#include "data/channel_kind.h"
#include "data/data_set.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace talix::test {

struct TestChannel {
    int kind = ChannelKind::kTemperatureC;
    std::vector<double> values;
};

// A data set of the given times (day numbers), run marker 1 on the first point
// only unless markers are given, and one channel per entry.
inline std::unique_ptr<DataSet> makeDataSet(const std::vector<double>& times,
                                            const std::vector<TestChannel>& channels,
                                            const std::vector<double>& markers = {}) {
    auto data = std::make_unique<DataSet>();
    for (std::size_t i = 0; i < times.size(); ++i) {
        data->times.append(times[i]);
        data->runMarkers.append(i < markers.size() ? markers[i] : (i == 0 ? 1.0 : 0.0));
    }
    for (const TestChannel& entry : channels) {
        Channel channel;
        channel.kind.setNumber(entry.kind);
        for (double v : entry.values)
            channel.append(v);
        data->addChannel(std::move(channel));
    }
    return data;
}

// n times one minute apart from 1 June 2024 10:00.
inline std::vector<double> minuteTimes(int n, double start = makeDayNumber(2024, 6, 1, 10, 0, 0)) {
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        times.push_back(start + i * kOneMinute);
    return times;
}

} // namespace talix::test
