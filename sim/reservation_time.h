#pragma once
// When a reservation of day of month, hour and minute comes due.
#include <cstdint>
#include <optional>

namespace talix::sim {

// The first second strictly after `afterLoggerSecond` whose calendar day of month,
// hour and minute are the given ones, at second 0. Months without that day are
// skipped (day 31 waits for the next month that has 31 days). Nothing for fields
// out of range.
std::optional<std::int64_t> nextReservedStart(std::int64_t afterLoggerSecond, int day, int hour, int minute);

} // namespace talix::sim
