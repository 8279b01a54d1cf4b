/*
 * Turns the real seconds elapsed since construction into a simulated day number. A factor of zero
 * or below becomes 1; with factor 60, ten real seconds add 600 seconds, divided by kSecondsPerDay.
 */
#include "sim/accelerated_clock.h"

#include "sim/second_number.h"

namespace talix::sim {

AcceleratedClock::AcceleratedClock(double startDayNumber, double factor)
    : m_start(startDayNumber), m_factor(factor > 0.0 ? factor : 1.0),
      m_origin(std::chrono::steady_clock::now()) {}

double AcceleratedClock::now() const {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - m_origin;
    return m_start + elapsed.count() * m_factor / static_cast<double>(kSecondsPerDay);
}

} // namespace talix::sim
