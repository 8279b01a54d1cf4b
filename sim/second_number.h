#pragma once
// The simulator keeps its clocks in whole seconds since the day-number origin
// (30 December 1899 00:00): recording schedules then add up exactly, where day
// fractions would drift by rounding.
#include <cstdint>

namespace talix::sim {

inline constexpr std::int64_t kSecondsPerDay = 86400;

// The whole second a day number falls in. A day number that is a few rounding
// steps short of a whole second (as calendar values are) counts as that second.
std::int64_t secondNumber(double dayNumber);

double dayNumberOfSecond(std::int64_t secondNumber);

// Largest multiple of `step` not above the value (also for negative values).
std::int64_t floorToMultiple(std::int64_t value, std::int64_t step);

} // namespace talix::sim
