#include "sim/second_number.h"

#include <cmath>

namespace talix::sim {

std::int64_t secondNumber(double dayNumber) {
    // One millisecond of tolerance covers the rounding of calendar day numbers
    // (a few units in the last place of about 4e9 seconds) and is far below the
    // one-second resolution of the logger's clock.
    return static_cast<std::int64_t>(std::floor(dayNumber * static_cast<double>(kSecondsPerDay) + 0.001));
}

double dayNumberOfSecond(std::int64_t secondNumber) {
    return static_cast<double>(secondNumber) / static_cast<double>(kSecondsPerDay);
}

std::int64_t floorToMultiple(std::int64_t value, std::int64_t step) {
    const std::int64_t remainder = value % step;
    return remainder < 0 ? value - remainder - step : value - remainder;
}

} // namespace talix::sim
