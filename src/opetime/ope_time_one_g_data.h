#pragma once
// One segment of a day's operating bar: a stretch of time and whether the
// machine was operating during it.

namespace talix {

struct Class_OpeTime_OneGData {
    double Starttime = 0.0; // day number
    double Endtime = 0.0;   // day number
    bool Value = false;     // true: operating during the segment
};

} // namespace talix
