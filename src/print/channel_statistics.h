#pragma once
// Highest, lowest and average converted value of a channel over a range of
// points, as the list printout's information text states them.
namespace talix {

class Channel;

struct ChannelStatistics {
    int highestPoint = 0; // 1-based; 0 for an empty range
    int lowestPoint = 0;
    double highest = 0.0;
    double lowest = 0.0;
    double average = 0.0;

    // Points first..last (1-based, inclusive, kept within the channel): the
    // earliest point wins a tie; the average is the sum over the count.
    static ChannelStatistics of(const Channel& channel, int first, int last);
};

} // namespace talix
