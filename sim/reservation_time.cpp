#include "sim/reservation_time.h"

#include "core/day_time.h"
#include "sim/second_number.h"

namespace talix::sim {

std::optional<std::int64_t> nextReservedStart(std::int64_t afterLoggerSecond, int day, int hour, int minute) {
    if (day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59) return std::nullopt;
    const CalendarTime now = splitDayNumber(dayNumberOfSecond(afterLoggerSecond));
    // Within 13 months every day 1..31 occurs at least once after any instant.
    for (int step = 0; step <= 13; ++step) {
        const double candidate = makeDayNumber(now.year, now.month + step, day, hour, minute, 0);
        const CalendarTime fields = splitDayNumber(candidate);
        if (fields.day != day) continue; // the month has no such day; it carried over
        const std::int64_t second = secondNumber(candidate);
        if (second > afterLoggerSecond) return second;
    }
    return std::nullopt;
}

} // namespace talix::sim
