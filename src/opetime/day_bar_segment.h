#pragma once
// One segment of a day's operating bar: a stretch of time and whether the
// machine was operating during it.

namespace talix {

struct DayBarSegment {
    double starttime = 0.0; // day number
    double endtime = 0.0;   // day number
    bool value = false;     // true: operating during the segment
};

} // namespace talix
