/*
 * Gives a reproducible engine supply voltage for any logger date-time, with no state changed
 * between calls. volts splits the time into a day and a minute of that day, asks runsOfDay for the
 * runs of that day's index from the origin day, and inside a run adds a decaying charge boost and
 * noise to the run's level, clamped to the running range. Outside every run it returns the resting
 * voltage with smaller noise. Both the day pattern and the per-second noise come from hashing the
 * seed with mix, so the same seed, origin and time give the same value.
 */
#include "sim/supply_voltage_profile.h"

#include "sim/second_number.h"

#include <algorithm>
#include <cmath>

namespace talix::sim {

namespace {

// SplitMix64: a small, well-mixed generator; its output depends only on the state.
std::uint64_t mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// A stream of draws from one state. Each call to below advances it, so the order of draws in
// runsOfDay fixes the whole day; adding or moving a draw changes the runs of every day.
class DayRandom {
public:
    explicit DayRandom(std::uint64_t state) : m_state(state) {}
    // bound must be at least 1; a bound of 1 returns 0 but still advances the state.
    int below(int bound) { // 0..bound-1
        m_state = mix(m_state);
        return static_cast<int>(m_state % static_cast<std::uint64_t>(bound));
    }

private:
    std::uint64_t m_state;
};

constexpr int kFirstRunMinute = 5 * 60;
constexpr int kLastRunMinute = 21 * 60;
constexpr int kIdleDaysInHundred = 22;
constexpr int kRunGapMinutes = 30;
constexpr double kChargeBoostVolts = 0.25;
constexpr double kChargeSettleMinutes = 25.0;
constexpr double kRunningNoise = 0.06;

} // namespace

SupplyVoltageProfile::SupplyVoltageProfile(std::uint64_t seed, double originDayNumber)
    : m_seed(seed),
      m_originDay(floorToMultiple(secondNumber(originDayNumber), kSecondsPerDay) / kSecondsPerDay) {}

std::vector<SupplyVoltageProfile::Run> SupplyVoltageProfile::runsOfDay(std::int64_t dayIndex) const {
    // The seed mixed with the hashed day index gives each day its own starting state, independent
    // of every other day's draws.
    DayRandom random(mix(m_seed ^ mix(static_cast<std::uint64_t>(dayIndex))));
    std::vector<Run> runs;
    // About 22 days in 100 return no runs.
    if (random.below(100) < kIdleDaysInHundred) return runs;
    const int count = 1 + random.below(3);
    // The 960 minutes from 05:00 to 21:00 split into equal slots: 960, 480 or 320 minutes for one,
    // two or three runs.
    const int slot = (kLastRunMinute - kFirstRunMinute) / count;
    for (int i = 0; i < count; ++i) {
        // Each run stays inside its own slot with at least kRunGapMinutes to spare,
        // so runs of one day never touch.
        const int room = slot - kRunGapMinutes;
        // Duration ranges from 60 to min(300, room); with three runs room is 290, so 60..290
        // minutes, and with one run 60..300.
        const int duration = 60 + random.below(std::min(300, room) - 60 + 1);
        // The start offset leaves the run ending by room within its slot. Example: three runs, i =
        // 1, duration 100 gives a start of 620..810 and an end of at most 910, 30 minutes before
        // the next slot at 940.
        const int start = kFirstRunMinute + i * slot + random.below(room - duration + 1);
        const double level = kRunningLowest + 0.05 + random.below(31) / 100.0; // 13.85..14.15
        runs.push_back({start, start + duration, level});
    }
    return runs;
}

double SupplyVoltageProfile::noise(std::int64_t secondNumber) const {
    const std::uint64_t bits = mix(m_seed ^ mix(static_cast<std::uint64_t>(secondNumber) + 0x5EEDull));
    // The top 53 bits become a fraction in [0, 1), which is then scaled to [-1, 1).
    return static_cast<double>(bits >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0;
}

double SupplyVoltageProfile::volts(double dayNumber) const {
    const std::int64_t second = secondNumber(dayNumber);
    const std::int64_t dayStart = floorToMultiple(second, kSecondsPerDay);
    const double minuteOfDay = static_cast<double>(second - dayStart) / 60.0;
    // The day's index counts from the origin day, so the runs of a date depend on its distance
    // from the origin and not on the date itself.
    for (const Run& run : runsOfDay(dayStart / kSecondsPerDay - m_originDay)) {
        // The end minute is excluded, so at exactly endMinute the resting voltage applies.
        if (minuteOfDay < run.startMinute || minuteOfDay >= run.endMinute) continue;
        const double boost =
            kChargeBoostVolts * std::exp(-(minuteOfDay - run.startMinute) / kChargeSettleMinutes);
        const double v = run.level + boost + kRunningNoise * noise(second);
        // A level of 14.15 plus the full boost already passes 14.4, so the first minutes of a high
        // run sit at the ceiling.
        return std::clamp(v, kRunningLowest, kRunningHighest);
    }
    // Resting readings stay within 12.36..12.44 V.
    return kRestingVolts + kRestingNoise * noise(second);
}

} // namespace talix::sim
