/*
 * Turns volts into converter counts. Each value is rounded to the nearest count and clamped before
 * the cast, so out-of-range voltages saturate instead of wrapping.
 */
#include "sim/raw_count.h"

#include <algorithm>
#include <cmath>

namespace talix::sim {

namespace {

std::uint16_t heldCount(double count, double highest) {
    return static_cast<std::uint16_t>(std::lround(std::clamp(count, 0.0, highest)));
}

} // namespace

std::uint16_t countOfVolts(double volts, UsageMode mode) {
    const double fraction = volts / kFullScaleVolts;
    if (mode == UsageMode::PowerCase) return heldCount(fraction * 65535.0, 65535.0);
    // Bipolar case: 0 V gives 32768 and half of full scale gives 16384. Full scale or more clamps
    // to 0, and negative volts go above 32768.
    return heldCount(32768.0 - fraction * 32768.0, 65535.0);
}

std::uint16_t batteryCountOfVolts(double volts) {
    return heldCount(volts * 1023.0 / (1.225 * 2.63), 1023.0);
}

} // namespace talix::sim
