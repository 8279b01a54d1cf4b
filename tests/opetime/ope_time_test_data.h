#pragma once
// Builds small voltage records for the operating-time tests.
#include "core/day_time.h"
#include "data/data_set.h"

#include <memory>
#include <vector>

namespace talix::test {

// 1 March 2024 00:00, the first day of most records here.
inline double day0() {
    return makeDayNumber(2024, 3, 1);
}

// A time on day d (0 = Day0) at h:m:s.
inline double at(int day, int hour, int minute = 0, int second = 0) {
    return day0() + day + (hour * 3600 + minute * 60 + second) / 86400.0;
}

struct Sample {
    double time;
    double volts;
};

// A record of one 30 V voltage channel; run marker 1 on the first sample. Rows
// only meant to be appended to another record may skip the kind (and with it the
// settings read of its scaling).
inline std::unique_ptr<DataSet> voltageRecord(const std::vector<Sample>& samples, bool withKind = true) {
    auto data = std::make_unique<DataSet>();
    Channel volts;
    if (withKind) volts.kind.setNumber(ChannelKind::kVoltage30);
    for (const auto& s : samples) {
        data->times.append(s.time);
        data->runMarkers.append(data->runMarkers.size() == 0 ? 1 : 0);
        volts.append(s.volts);
    }
    data->addChannel(std::move(volts));
    return data;
}

} // namespace talix::test
