#pragma once
// Voltage records for the operating-time view tests: one 30 V channel sampled
// every minute, 12.4 V while the machine rests and 14 V while it runs.
#include "core/day_time.h"
#include "data/data_set.h"
#include "model/logger_status.h"

#include <memory>

namespace talix::test {

inline constexpr double kResting = 12.4;
inline constexpr double kRunning = 14.0;

// 1 March 2024 00:00.
inline double firstDay() {
    return makeDayNumber(2024, 3, 1);
}

// Day d runs from 8:00 for 2 + d hours (d counted from the record's first
// day, 0-based), so every day has hours of its own.
inline double voltsAt(double dayNumber, double firstDay, double runningVolts = kRunning) {
    const double day = dayNumber - firstDay;
    const int d = static_cast<int>(day);
    const double hour = (day - d) * 24.0;
    return hour >= 8.0 && hour < 8.0 + 2 + d ? runningVolts : kResting;
}

// Samples every minute from start for count minutes, with a status record.
inline std::unique_ptr<DataSet> minuteRecord(double start, int count, double runningVolts = kRunning,
                                             double firstDay = firstDay()) {
    auto data = std::make_unique<DataSet>();
    data->setStatus(std::make_shared<LoggerStatus>());
    Channel volts;
    volts.kind.setNumber(ChannelKind::kVoltage30);
    for (int i = 0; i < count; ++i) {
        const double t = start + i * kOneMinute;
        data->times.append(t);
        data->runMarkers.append(i == 0 ? 1 : 0);
        volts.append(voltsAt(t, firstDay, runningVolts));
    }
    data->addChannel(std::move(volts));
    return data;
}

// Whole days from 00:00 of the first day to 23:59 of the last.
inline std::unique_ptr<DataSet> daysRecord(int days, double runningVolts = kRunning) {
    return minuteRecord(firstDay(), days * 1440, runningVolts);
}

} // namespace talix::test
