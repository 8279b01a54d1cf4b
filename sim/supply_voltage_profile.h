#pragma once
// A deterministic engine supply voltage over time: resting near 12.4 V, and
// while the engine runs 13.8 to 14.4 V (the alternator charging high after a
// start, then settling). Most days have one to three runs of one to five hours
// between 05:00 and 21:00; some days the engine stays idle. The pattern of a day
// depends only on the seed and the day's index from the origin day, so a demo
// built on another date looks the same.
#include <cstdint>
#include <vector>

namespace talix::sim {

class SupplyVoltageProfile {
public:
    static constexpr double kRestingVolts = 12.4;
    static constexpr double kRestingNoise = 0.04;
    static constexpr double kRunningLowest = 13.8;
    static constexpr double kRunningHighest = 14.4;

    // One engine run of a day, in minutes from midnight, end excluded.
    struct Run {
        int startMinute = 0;
        int endMinute = 0;
        double level = 14.0;
    };

    // originDayNumber: a date-time on the day that has index 0.
    SupplyVoltageProfile(std::uint64_t seed, double originDayNumber);

    // The voltage at a date-time (logger clock).
    double volts(double dayNumber) const;

    // The runs of the day with the given index from the origin day; empty on an idle day.
    std::vector<Run> runsOfDay(std::int64_t dayIndex) const;

private:
    double noise(std::int64_t secondNumber) const; // -1..1

    std::uint64_t m_seed;
    std::int64_t m_originDay;
};

} // namespace talix::sim
