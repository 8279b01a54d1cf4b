#pragma once
// Shared pieces of the simulator tests: a fixed PC time and an engine whose
// input is a constant voltage, so replies can be written down byte for byte.
#include "core/day_time.h"
#include "sim/logger_engine.h"

#include <string>

namespace talix::sim::test {

// 5 November 2024 13:07:09 on the PC clock.
inline double t0() {
    return makeDayNumber(2024, 11, 5, 13, 7, 9);
}

inline LoggerEngine constantInputEngine(double volts = 12.0) {
    LoggerEngine engine(LoggerState{}, [volts](double) { return volts; });
    engine.advanceTo(t0());
    return engine;
}

inline double afterSeconds(double dayNumber, double seconds) {
    return dayNumber + seconds / 86400.0;
}

// The voltage the PC decodes from a count (the 30 V input; bipolar alone,
// unipolar with the power case), written independently of the simulator.
inline double decodedVolts(unsigned count, bool powerCase) {
    const double x = powerCase ? count / 65535.0 * 1.17 : (32768.0 - count) / 32768.0 * 1.17;
    return x * 26.641;
}

} // namespace talix::sim::test
