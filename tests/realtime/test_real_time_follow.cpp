// The moving window of a real-time graph: its span, where it starts when the
// newest sample reaches its end, and the rows of each channel's extremes.
#include "core/day_time.h"
#include "data/channel_kind.h"
#include "data/data_set.h"
#include "realtime/real_time_follow.h"

#include <gtest/gtest.h>

#include <vector>

using namespace talix;

namespace {

// Day number of 1 January 2024 at the given time, used as a sample time.
double at(int hour, int minute, int second = 0) {
    return makeDayNumber(2024, 1, 1, hour, minute, second);
}

} // namespace

TEST(RealTimeFollow, TheWindowMovesWhenTheNewestSampleReachesItsEnd) {
    const struct {
        const char* what;
        double interval;
        std::vector<double> samples;
        // Traced for the 10 s case: one sample at 12:00 gives 11:59–12:09, a sample at 12:08:59
        // leaves it there, and one at 12:09 reaches the end and moves it to 12:08–12:18.
        double start, end; // after the last sample
    } cases[] = {
        {"10 s: a span of 10 minutes", 10 * kOneSecond, {at(12, 0)}, at(11, 59), at(12, 9)},
        {"still inside", 10 * kOneSecond, {at(12, 0), at(12, 8, 59)}, at(11, 59), at(12, 9)},
        {"at the end it moves", 10 * kOneSecond, {at(12, 0), at(12, 9)}, at(12, 8), at(12, 18)},
        {"5 min: a span of 50 minutes", 5 * kOneMinute, {at(12, 0)}, at(11, 55), at(12, 45)},
        {"5 min: moves by 45 minutes", 5 * kOneMinute, {at(12, 0), at(12, 45)}, at(12, 40), at(13, 30)},
        {"1 s: 10 minutes", kOneSecond, {at(0, 0)}, at(0, 0) - kOneMinute, at(0, 9)},
    };
    for (const auto& c : cases) {
        DataSet data;
        Channel volts;
        volts.kind.setNumber(ChannelKind::kVoltage30);
        data.addChannel(std::move(volts));
        RealTimeFollow follow(c.interval);
        for (const double t : c.samples) {
            data.times.append(t);
            data.channel(1).append(12.0);
            // follow is called after each append with the current row count, as a new sample would
            // trigger it.
            follow.follow(data, data.size());
        }
        // A tolerance of a tenth of a second absorbs rounding in the day numbers.
        EXPECT_NEAR(follow.windowStart(), c.start, kOneSecond / 10) << c.what;
        EXPECT_NEAR(follow.windowEnd(), c.end, kOneSecond / 10) << c.what;
    }
}

TEST(RealTimeFollow, ExtremesAreKeptPerChannelUntilTheWindowMoves) {
    DataSet data;
    for (int c = 0; c < 2; ++c) {
        Channel channel;
        channel.kind.setNumber(ChannelKind::kVoltage30);
        data.addChannel(std::move(channel));
    }
    RealTimeFollow follow(10 * kOneSecond);
    const struct {
        double t;
        double first, second;
        int low1, high1, low2, high2;
    } steps[] = {
        {at(12, 0), 12, 5, 1, 1, 1, 1}, {at(12, 1), 13, 4, 1, 2, 2, 1}, {at(12, 2), 11, 6, 3, 2, 2, 3},
        {at(12, 3), 12, 5, 3, 2, 2, 3}, {at(12, 9), 20, 1, 5, 5, 5, 5}, // the window moved: both extremes are
                                                                        // the newest
    };
    for (const auto& s : steps) {
        data.times.append(s.t);
        data.channel(1).append(s.first);
        data.channel(2).append(s.second);
        follow.follow(data, data.size());
        EXPECT_EQ(follow.lowestRow(1), s.low1) << data.size();
        EXPECT_EQ(follow.highestRow(1), s.high1) << data.size();
        EXPECT_EQ(follow.lowestRow(2), s.low2) << data.size();
        EXPECT_EQ(follow.highestRow(2), s.high2) << data.size();
    }
}
