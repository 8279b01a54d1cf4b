#pragma once
// Where to start scanning a time channel for the rows of one day.
#include "data/channel.h"

namespace talix {

// Rows probed per jump: the integer part of the square root of 30000.
inline constexpr int kDaySearchStep = 173;

// Jump search over ascending dates: probes rows 1, 174, 347, ... and returns the
// last probed row whose date is earlier than dayStart, or row 1 when row 1 is not
// earlier (also for an empty channel). Rows are 1-based.
int daySearchStartRow(const Channel& dates, double dayStart);

} // namespace talix
