/*
 * Keeps a LoggerState passed in by reference up to date. Records fall due on PC seconds, while the
 * signal is read at logger seconds; the two differ by clockOffsetSeconds. advance() first starts a
 * reservation that came due, then writeDue() appends every record scheduled at recStart plus a
 * multiple of the interval. append() applies the memory rules and stops the recording.
 */
#include "sim/recorder.h"

#include "sim/raw_count.h"
#include "sim/reservation_time.h"
#include "sim/second_number.h"

#include <algorithm>
#include <utility>

namespace talix::sim {

Recorder::Recorder(SignalSource source) : m_source(std::move(source)) {}

void Recorder::start(LoggerState& state, std::int64_t pcSecond, RecordingInterval interval) const {
    state.interval = interval;
    state.operation = OperatingState::Recording;
    state.recStartPcSecond = pcSecond;
    // The logger second is the PC second plus clockOffsetSeconds. Both start points are kept so
    // scheduling and signal lookup stay in step.
    state.recStartLoggerSecond = pcSecond + state.clockOffsetSeconds;
    state.samplesTaken = 0;
    state.memoryPointer = 0;
    state.loopCount = 0;
    state.loopRecorded = state.loopSetting;
    state.usageModeRecorded = state.usageModeNow;
    state.downloaded = false;
    state.recordingEndedByLowBattery = false;
    state.reservation.registered = false;
    std::fill(state.memory.begin(), state.memory.end(), LoggerState::kErasedCount);
}

bool Recorder::registerReservation(LoggerState& state, std::int64_t pcSecond) const {
    Reservation& reservation = state.reservation;
    const auto due = nextReservedStart(pcSecond + state.clockOffsetSeconds, reservation.day, reservation.hour,
                                       reservation.minute);
    if (!due) return false;
    reservation.dueLoggerSecond = *due;
    reservation.registered = true;
    return true;
}

void Recorder::advance(LoggerState& state, std::int64_t pcSecond) const {
    if (state.reservation.registered) {
        // The reservation's logger second is converted back to PC time. The old recording is
        // brought up to the second before the reserved start, before start() replaces it.
        const std::int64_t duePcSecond = state.reservation.dueLoggerSecond - state.clockOffsetSeconds;
        if (duePcSecond <= pcSecond) {
            writeDue(state, duePcSecond - 1); // the old recording up to the reserved start
            start(state, duePcSecond, state.reservation.interval);
        }
    }
    writeDue(state, pcSecond);
}

std::uint16_t Recorder::countAt(std::int64_t loggerSecond, UsageMode mode) const {
    const double volts = m_source ? m_source(dayNumberOfSecond(loggerSecond)) : 0.0;
    return countOfVolts(volts, mode);
}

void Recorder::writeDue(LoggerState& state, std::int64_t untilPcSecond) const {
    const std::int64_t step = state.interval.seconds();
    while (state.operation == OperatingState::Recording) {
        const std::int64_t offset = state.samplesTaken * step;
        // With a 10 s interval, a start at 1000 and 3 samples taken, the next record is due at
        // 1030. writeDue(1035) writes it; writeDue(1029) stops. The loop also ends once append()
        // stops the recording.
        if (state.recStartPcSecond + offset > untilPcSecond) break;
        append(state, countAt(state.recStartLoggerSecond + offset, state.usageModeRecorded));
    }
}

void Recorder::append(LoggerState& state, std::uint16_t count) {
    // A one-time recording is already Stopped when it fills, so writeDue() never calls append()
    // again with the pointer at the end.
    if (state.memoryPointer == LoggerState::kRecMaxPoint) { // only loop recording gets here
        state.memoryPointer = 0;
        ++state.loopCount;
    }
    state.memory[static_cast<std::size_t>(state.memoryPointer)] = count;
    ++state.memoryPointer;
    ++state.samplesTaken;
    const bool full = state.memoryPointer == LoggerState::kRecMaxPoint;
    // A full memory stops a one-time recording at once. A loop recording stops only once its wrap
    // count has reached kMaxLoopCount.
    if (full && (!state.loopRecorded || state.loopCount == LoggerState::kMaxLoopCount)) {
        state.operation = OperatingState::Stopped;
    }
}

} // namespace talix::sim
