#pragma once
// The 30 V input's analogue-to-digital counts. Used alone, the input is bipolar
// around 32768 (counts below 32768 are positive volts); with the power case it
// is unipolar from 0. Full scale is 1.17 x 26.641 volts either way.
#include <cstdint>

#include "sim/logger_state.h"

namespace talix::sim {

inline constexpr double kFullScaleVolts = 1.17 * 26.641;

// The count that stands for a voltage, rounded to the nearest count and held
// to 0..65535.
std::uint16_t countOfVolts(double volts, UsageMode mode);

// The battery reading of "45": a 10-bit converter with a 1.225 V reference
// behind a 2.63 divider; held to 0..1023.
std::uint16_t batteryCountOfVolts(double volts);

} // namespace talix::sim
