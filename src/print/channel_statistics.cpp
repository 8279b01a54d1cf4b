/*
 * Computes the highest, lowest and average converted value over a clamped point range in one pass.
 */
#include "print/channel_statistics.h"

#include "data/channel.h"

#include <algorithm>

namespace talix {

ChannelStatistics ChannelStatistics::of(const Channel& channel, int first, int last) {
    ChannelStatistics result;
    first = std::max(first, 1);
    last = std::min(last, channel.size());
    if (first > last) return result;
    double sum = 0.0;
    for (int i = first; i <= last; ++i) {
        const double v = channel.convertedValue(i);
        // Strict comparisons keep the earliest point on ties; the first point seeds both extremes.
        if (i == first || v > result.highest) {
            result.highest = v;
            result.highestPoint = i;
        }
        if (i == first || v < result.lowest) {
            result.lowest = v;
            result.lowestPoint = i;
        }
        sum += v;
    }
    // Points 3..5 give a divisor of 3; an empty range has already returned zeros.
    result.average = sum / (last - first + 1);
    return result;
}

} // namespace talix
