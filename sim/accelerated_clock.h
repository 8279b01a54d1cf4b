#pragma once
// A PC clock for the simulator that can run faster than real time: it starts at
// a given day number and advances by `factor` seconds per real second (a steady
// clock underneath, so changes of the system time do not make it jump).
#include <chrono>

namespace talix::sim {

class AcceleratedClock {
public:
    explicit AcceleratedClock(double startDayNumber, double factor = 1.0);

    double now() const;
    double factor() const { return m_factor; }

private:
    double m_start;
    double m_factor;
    std::chrono::steady_clock::time_point m_origin;
};

} // namespace talix::sim
