#include "sim/reservation_time.h"

#include "core/day_time.h"
#include "sim/second_number.h"

namespace talix::sim {

std::optional<std::int64_t> NextReservedStart(std::int64_t afterLoggerSecond, int day, int hour, int minute) {
    if (day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
    const CalendarTime now = SplitDayNumber(DayNumberOfSecond(afterLoggerSecond));
    // Within 13 months every day 1..31 occurs at least once after any instant.
    for (int step = 0; step <= 13; ++step) {
        const double candidate = MakeDayNumber(now.year, now.month + step, day, hour, minute, 0);
        const CalendarTime fields = SplitDayNumber(candidate);
        if (fields.day != day) continue; // the month has no such day; it carried over
        const std::int64_t second = SecondNumber(candidate);
        if (second > afterLoggerSecond) return second;
    }
    return std::nullopt;
}

} // namespace talix::sim
