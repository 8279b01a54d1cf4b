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
    double factor() const { return factor_; }

private:
    double start_;
    double factor_;
    std::chrono::steady_clock::time_point origin_;
};

} // namespace talix::sim
