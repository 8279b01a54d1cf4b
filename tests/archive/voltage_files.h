#pragma once
// Data files of one voltage channel for the archive tests: a sample a minute,
// 14 V while the engine runs, 12 V while it stands, written by the program's own
// writer.
#include "opetime/ope_time_test_data.h"
#include "support/small_data_sets.h"
#include "files/csv_writer.h"

#include <QByteArray>

#include <functional>

namespace talix::test {

// Runs from 08:00 to 12:00 every day.
inline bool morningShift(double time) {
    const double hour = (time - std::floor(time)) * 24.0;
    return hour >= 8.0 - 1e-9 && hour < 12.0 - 1e-9;
}

// Samples a minute apart from `from` to `to` (both included, day numbers), of the
// logger with that recognition name (none when empty).
inline QByteArray voltageFile(double from, double to,
                              const std::function<bool(double)>& running = morningShift,
                              const QString& recognitionName = {}) {
    std::vector<double> times;
    std::vector<double> volts;
    for (double t = from; t <= to + 1e-9; t = from + static_cast<double>(times.size()) / 1440.0) {
        times.push_back(t);
        volts.push_back(running(t) ? 14.0 : 12.0);
    }
    const auto data = makeDataSet(times, {{ChannelKind::kVoltage30, volts}});
    if (!recognitionName.isEmpty()) data->status()->recognitionName = recognitionName;
    const auto bytes = buildCsvBytes(*data);
    return bytes ? QByteArray::fromStdString(*bytes) : QByteArray();
}

} // namespace talix::test
