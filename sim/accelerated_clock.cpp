#include "sim/accelerated_clock.h"

#include "sim/second_number.h"

namespace talix::sim {

AcceleratedClock::AcceleratedClock(double startDayNumber, double factor)
    : start_(startDayNumber), factor_(factor > 0.0 ? factor : 1.0),
      origin_(std::chrono::steady_clock::now()) {}

double AcceleratedClock::now() const {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - origin_;
    return start_ + elapsed.count() * factor_ / static_cast<double>(kSecondsPerDay);
}

} // namespace talix::sim
