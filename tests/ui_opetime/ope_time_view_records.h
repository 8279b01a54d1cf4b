#pragma once
// Voltage records for the operating-time view tests: one 30 V channel sampled
// every minute, 12.4 V while the machine rests and 14 V while it runs.
#include "core/day_time.h"
#include "data/all_data.h"
#include "model/hard_status.h"

#include <memory>

namespace talix::test {

inline constexpr double kResting = 12.4;
inline constexpr double kRunning = 14.0;

// 1 March 2024 00:00.
inline double FirstDay() {
    return MakeDayNumber(2024, 3, 1);
}

// Day d runs from 8:00 for 2 + d hours (d counted from the record's first
// day, 0-based), so every day has hours of its own.
inline double VoltsAt(double dayNumber, double firstDay, double runningVolts = kRunning) {
    const double day = dayNumber - firstDay;
    const int d = static_cast<int>(day);
    const double hour = (day - d) * 24.0;
    return hour >= 8.0 && hour < 8.0 + 2 + d ? runningVolts : kResting;
}

// Samples every minute from start for count minutes, with a status record.
inline std::unique_ptr<Class_AllData> MinuteRecord(double start, int count, double runningVolts = kRunning,
                                                   double firstDay = FirstDay()) {
    auto data = std::make_unique<Class_AllData>();
    data->setHardStatus(std::make_shared<Class_HardStatus>());
    Class_OneData volts;
    volts.SUB_DATA_KIND.setValue_(Class_DataKind::kVoltage30);
    for (int i = 0; i < count; ++i) {
        const double t = start + i * kOneMinute;
        data->RecDate.AddOneData(t);
        data->DataType.AddOneData(i == 0 ? 1 : 0);
        volts.AddOneData(VoltsAt(t, firstDay, runningVolts));
    }
    data->DataValueAdd(std::move(volts));
    return data;
}

// Whole days from 00:00 of the first day to 23:59 of the last.
inline std::unique_ptr<Class_AllData> DaysRecord(int days, double runningVolts = kRunning) {
    return MinuteRecord(FirstDay(), days * 1440, runningVolts);
}

} // namespace talix::test
