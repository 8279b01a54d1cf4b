#pragma once
// Recording in the simulated logger: starting, stopping, the reserved start and
// the samples that fall due as time passes. The state lives in LoggerState; the
// recorder adds the measured signal and the rules of the record memory:
// - one-time recording stops when the memory is full (30000 records);
// - loop recording wraps to position 1 and counts the wraps, and stops when the
//   memory is full after its fourth wrap. The wire reports loop counts 0..4 only,
//   so going on would give the PC a loop count it cannot read and record times it
//   would place wrongly.
#include <cstdint>
#include <functional>

#include "sim/logger_state.h"

namespace talix::sim {

class Recorder {
public:
    // The measured input in volts at a date-time of the logger's clock.
    using SignalSource = std::function<double(double loggerDayNumber)>;

    explicit Recorder(SignalSource source);

    // A fresh recording from the given PC second: memory emptied, the recording
    // takes the mode and usage mode set for the next recording, the first record is
    // due at once. A registered reservation is dropped (the logger holds one plan).
    void start(LoggerState& state, std::int64_t pcSecond, RecordingInterval interval) const;

    // Registers the reservation held in the state; false when it can never come due.
    bool registerReservation(LoggerState& state, std::int64_t pcSecond) const;

    // Brings the state to the PC second: a reservation that came due starts its
    // recording at its own second, and every record due up to and including the
    // second is written.
    void advance(LoggerState& state, std::int64_t pcSecond) const;

    // The count the input gives at a logger-clock second, as the usage mode records it.
    std::uint16_t countAt(std::int64_t loggerSecond, UsageMode mode) const;

private:
    void writeDue(LoggerState& state, std::int64_t untilPcSecond) const;
    static void append(LoggerState& state, std::uint16_t count);

    SignalSource m_source;
};

} // namespace talix::sim
