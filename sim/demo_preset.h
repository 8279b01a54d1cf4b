#pragma once
// The demo logger: a ZR-30V on an engine's supply, used with its power case,
// recording in loop mode at 1 minute since 30 days before "now", so its memory
// has wrapped once (43200 records written, the newest 30000 kept: loop count 1,
// memory pointer 13200) and it is still recording. The voltages follow a
// SupplyVoltageProfile with a fixed seed whose day pattern starts on the day the
// recording started, so every demo shows the same days whatever the date.
#include <cstdint>

#include "sim/logger_engine.h"

namespace talix::sim {

class DemoPreset {
public:
    static constexpr std::uint64_t kSeed = 20240611;
    static constexpr int kDays = 30;
    static constexpr int kRecords = kDays * 1440; // written since the start
    static constexpr const char* kRecognitionName = "ENG1";
    static constexpr double kBatteryVolts = 2.9;

    // The demo logger as it is at the PC time `pcNowDayNumber`: its first
    // record was taken (kRecords - 1) minutes before the last whole minute.
    static LoggerEngine build(double pcNowDayNumber);

    // The PC second of the first record for a given "now".
    static std::int64_t startPcSecond(double pcNowDayNumber);
};

} // namespace talix::sim
