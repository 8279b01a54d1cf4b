/*
 * Probes record dates every kDaySearchStep rows and returns the last probed row before dayStart,
 * or row 1.
 */
#include "opetime/ope_time_day_search.h"

namespace talix {

int DaySearchStartRow(const Class_OneData& dates, double dayStart) {
    const ChunkedSeries& series = dates.Series();
    const int size = dates.Size();
    int found = 1;
    for (int row = 1; row <= size; row += kDaySearchStep) {
        if (!(series.value(static_cast<std::size_t>(row - 1)) < dayStart)) break;
        found = row;
    }
    return found;
}

} // namespace talix
