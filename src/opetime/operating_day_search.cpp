/*
 * Jump search giving the row where scanning one day's dates begins.
 */
#include "opetime/operating_day_search.h"

namespace talix {

int daySearchStartRow(const Channel& dates, double dayStart) {
    const ChunkedSeries& series = dates.series();
    const int size = dates.size();
    int found = 1;
    for (int row = 1; row <= size; row += kDaySearchStep) {
        // The first probe that is not earlier than dayStart ends the search.
        if (!(series.value(static_cast<std::size_t>(row - 1)) < dayStart)) break;
        found = row;
    }
    return found;
}

} // namespace talix
