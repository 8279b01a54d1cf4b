#pragma once
// Everything a simulated ZR-30V logger holds: plain data, changed by the
// command handling of LoggerEngine and by the recording of Recorder.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace talix::sim {

// Operating state as the flag byte of "42" reports it in bits 0 and 1.
enum class OperatingState : int { Stopped = 0, Recording = 1, Paused = 2 };

// Usage mode as "60" sets it and "61"/"62" report it: alone, or with the power
// case (which changes how the input is recorded: unipolar instead of bipolar).
enum class UsageMode : int { Alone = 0, PowerCase = 1 };

// An interval field UUVV: unit 0 seconds or 1 minutes, value 1..255.
struct RecordingInterval {
    int unit = 0;
    int value = 10;
    std::int64_t seconds() const { return unit == 1 ? std::int64_t{value} * 60 : std::int64_t{value}; }
    friend bool operator==(const RecordingInterval&, const RecordingInterval&) = default;
};

// A reserved start: only day of month, hour and minute travel over the wire.
struct Reservation {
    bool registered = false;
    int day = 1;
    int hour = 0;
    int minute = 0;
    RecordingInterval interval;
    // While registered: the logger-clock second at which recording starts.
    std::int64_t dueLoggerSecond = 0;
};

struct LoggerState {
    static constexpr int kRecMaxPoint = 30000; // records the memory holds
    static constexpr int kOneDataSize = 2;     // bytes per record ("23" counts bytes)
    static constexpr int kMaxLoopCount = 4;    // wraps the loop count can report
    static constexpr std::uint16_t kErasedCount = 0xFFFF;
    // 2000/01/01 00:00:00, reported by "13" before anything was ever recorded.
    static constexpr std::int64_t kNeverRecordedSecond = 36526LL * 86400;

    std::string modelName = "MT710-V-30";
    std::string versionDigits = "12"; // firmware 1.02
    // The logger's clock is the PC clock plus this offset; "01" sets it.
    std::int64_t clockOffsetSeconds = 0;

    OperatingState operation = OperatingState::Stopped;
    RecordingInterval interval; // of the current recording, and of the next one
    // Start of the current (or last) recording on the logger's clock ("13") and
    // on the PC clock. Samples are due by the PC clock, so setting the logger's
    // clock during a recording neither adds nor drops records.
    std::int64_t recStartLoggerSecond = kNeverRecordedSecond;
    std::int64_t recStartPcSecond = 0;
    std::int64_t samplesTaken = 0; // since the start, wraps included

    bool loopSetting = false;  // mode for the next recording ("43", "50")
    bool loopRecorded = false; // mode of the recorded data ("44")
    std::vector<std::uint16_t> memory = std::vector<std::uint16_t>(kRecMaxPoint, kErasedCount);
    int memoryPointer = 0; // 1-based position of the newest record; 0 when empty
    int loopCount = 0;

    Reservation reservation;
    std::array<unsigned char, 4> name{' ', ' ', ' ', ' '};
    bool downloaded = false;
    UsageMode usageModeNow = UsageMode::Alone;
    UsageMode usageModeRecorded = UsageMode::Alone;
    double batteryVolts = 3.0;
    bool recordingEndedByLowBattery = false;
    std::uint16_t alarmUpper = 0; // alarm fields as sent with "18"/"19"
    std::uint16_t alarmLower = 0;
};

} // namespace talix::sim
