#include "data/channel.h"

#include <gtest/gtest.h>
#include <optional>
#include <string_view>
#include <vector>

using talix::Channel;
using talix::ChunkedSeries;

namespace {

Channel channelOf(const std::vector<double>& values) {
    Channel c;
    for (double v : values)
        c.append(v);
    return c;
}

struct ExtremeCase {
    std::vector<double> values;
    int maxIndex;
    int minIndex;
};

} // namespace

TEST(OneData, ExtremeIndexesKeepTheEarlierPointOnTies) {
    const ExtremeCase cases[] = {
        {{}, 0, 0},           {{4.0}, 1, 1},        {{5, 7, 7, 3, 3}, 2, 4},
        {{-1, -1, -1}, 1, 1}, {{1, 2, 3, 4}, 4, 1}, {{4, 3, 2, 1}, 1, 4},
    };
    for (const auto& c : cases) {
        const Channel channel = channelOf(c.values);
        EXPECT_EQ(channel.maximumIndex(), c.maxIndex);
        EXPECT_EQ(channel.minimumIndex(), c.minIndex);
        EXPECT_EQ(channel.size(), static_cast<int>(c.values.size()));
        EXPECT_EQ(channel.endIndex(), channel.size());
    }
}

TEST(OneData, ChangeBaseValueLeavesTheExtremesWhereTheyWere) {
    Channel c = channelOf({1, 9, 3});
    c.setValueAt(2, -5);
    EXPECT_EQ(c.maximumIndex(), 2);
    EXPECT_EQ(c.maximumValue(), -5);
    EXPECT_EQ(c.minimumIndex(), 1);
}

TEST(OneData, GrowthKeepsEveryEarlierValueAcrossStorageBlocks) {
    Channel c;
    const int block = static_cast<int>(ChunkedSeries::kChunkSize);
    const int n = 2 * block + 17; // crosses storage blocks
    for (int i = 1; i <= n; ++i)
        c.append(i * 0.5);
    ASSERT_EQ(c.size(), n);
    for (int i : {1, 2, block, block + 1, 2 * block, 2 * block + 1, n})
        EXPECT_EQ(c.value(i), i * 0.5) << i;
    EXPECT_EQ(c.maximumIndex(), n);
    EXPECT_EQ(c.minimumIndex(), 1);
}

TEST(OneData, AlarmChecksIncludeTheLimit) {
    Channel c = channelOf({29.99, 30.0, 30.01, 10.0, 9.99});
    c.checkUpperAlarm(30);
    c.checkLowerAlarm(10);
    const bool upper[] = {false, true, true, false, false};
    const bool lower[] = {false, false, false, true, true};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(c.alarmUpper(i), upper[i - 1]) << i;
        EXPECT_EQ(c.alarmLower(i), lower[i - 1]) << i;
        EXPECT_EQ(c.alarm(i), upper[i - 1] || lower[i - 1]) << i;
        EXPECT_EQ(c.row(i).alarmUpper, upper[i - 1]);
    }
}

TEST(OneData, AddAllDataAppendsValuesButNotAlarms) {
    Channel a = channelOf({1, 2});
    Channel b = channelOf({8, -3});
    b.setAlarmUpper(1);
    a.appendChannel(b);
    ASSERT_EQ(a.size(), 4);
    EXPECT_EQ(a.value(3), 8);
    EXPECT_FALSE(a.alarm(3));
    EXPECT_EQ(a.maximumIndex(), 3);
    EXPECT_EQ(a.minimumIndex(), 4);
    a.appendChannel(a); // appending to itself doubles it
    ASSERT_EQ(a.size(), 8);
    EXPECT_EQ(a.value(8), -3);
}

// A channel read in parts takes the later parts' storage over: the same values
// and extremes as appending them one by one, at a block boundary (the blocks
// move) and off it (the values are copied), and the channel grows on after.
TEST(OneData, TakingAnotherChannelOverIsAppendingItsValues) {
    const std::size_t block = ChunkedSeries::kChunkSize;
    const struct {
        std::size_t first;
        std::size_t second;
        bool reserved; // the first channel has room set aside beyond its values
    } cases[] = {
        {0, 0, false},
        {0, 5, true},
        {5, 0, false},
        {block, 3, true},
        {block, block + 9, false},
        {block - 1, 2, false},
        {2 * block + 5, block + 3, true},
        {7, 3 * block, false},
        {block + 7, 20, false}, // the other fits in the room left
    };
    for (const auto& c : cases) {
        // Values with ties across the two parts: the earlier point must keep the extreme.
        const auto valueAt = [](std::size_t i) { return static_cast<double>((i * 7919) % 1009) - 500.0; };
        Channel taker;
        Channel expected;
        if (c.reserved) taker.reserve(static_cast<int>(c.first + block));
        for (std::size_t i = 0; i < c.first; ++i) {
            taker.append(valueAt(i));
            expected.append(valueAt(i));
        }
        Channel given;
        for (std::size_t i = 0; i < c.second; ++i)
            given.append(valueAt(i + 3));
        expected.appendChannel(given);
        taker.appendMoved(std::move(given));
        const std::string where = std::to_string(c.first) + " + " + std::to_string(c.second);
        EXPECT_EQ(given.size(), 0) << where;
        ASSERT_EQ(taker.size(), expected.size()) << where;
        for (int i = 1; i <= expected.size(); ++i)
            ASSERT_EQ(taker.value(i), expected.value(i)) << where << ", point " << i;
        EXPECT_EQ(taker.maximumIndex(), expected.maximumIndex()) << where;
        EXPECT_EQ(taker.minimumIndex(), expected.minimumIndex()) << where;
        taker.append(1e9);
        EXPECT_EQ(taker.value(taker.size()), 1e9) << where;
        EXPECT_EQ(taker.maximumIndex(), taker.size()) << where;
    }
}

// The order a channel knows of its values: kept by appends and by taking another
// channel over (the step between the two counts), unknown once a value changes.
TEST(OneData, AppendsKeepTheOrderKnownAndAChangedValueMakesItUnknown) {
    const struct {
        const char* name;
        std::vector<double> first;
        std::vector<double> taken;
        int changedIndex; // 0: none
        std::optional<bool> ascending;
    } cases[] = {
        {"empty", {}, {}, 0, true},
        {"equal values ascend", {1, 1, 2}, {}, 0, true},
        {"a step down", {1, 3, 2}, {}, 0, false},
        {"a step down between the two", {1, 3}, {2, 4}, 0, false},
        {"ascending across the two", {1, 3}, {3, 4}, 0, true},
        {"a step down in the one taken", {1}, {3, 2}, 0, false},
        {"taken into an empty channel", {}, {2, 3}, 0, true},
        {"a changed value", {1, 2, 3}, {}, 2, std::nullopt},
        {"a changed value in the one taken", {1}, {2, 3}, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        Channel channel = channelOf(c.first);
        Channel taken = channelOf(c.taken);
        if (c.changedIndex != 0) channel.setValueAt(c.changedIndex, 5);
        if (std::string_view(c.name) == "a changed value in the one taken") taken.setValueAt(1, 2);
        channel.appendMoved(std::move(taken));
        EXPECT_EQ(channel.ascending(), c.ascending) << c.name;
    }
}

TEST(OneData, CopyIsIndependent) {
    Channel a = channelOf({1, 2, 3});
    Channel b = a;
    b.setValueAt(1, 100);
    b.setAlarmLower(2);
    EXPECT_EQ(a.value(1), 1);
    EXPECT_FALSE(a.alarm(2));
    EXPECT_EQ(b.size(), 3);
}

TEST(OneData, AlarmBitsStayWithTheirPointAcrossBlocksAndCopies) {
    const int block = static_cast<int>(ChunkedSeries::kChunkSize);
    const int n = 2 * block + 10;
    Channel c;
    for (int i = 1; i <= n; ++i)
        c.append(i);
    const std::size_t unflagged = c.series().memoryBytes();
    EXPECT_LE(unflagged, 3 * ChunkedSeries::kChunkSize * sizeof(double) + 1024)
        << "no flag bytes without alarms";

    // Neighbours share flag storage: 5..8 (1-based) sit together, as do the
    // last points of one block and the first of the next; the last block is
    // flagged only after many points went in unflagged.
    const struct {
        int point;
        bool upper, lower;
    } cases[] = {
        {5, true, true},          {6, false, true}, {8, true, false},      {block, false, true},
        {block + 1, true, false}, {n, true, true},  {n - 1, false, false},
    };
    for (const auto& k : cases) {
        if (k.upper) c.setAlarmUpper(k.point);
        if (k.lower) c.setAlarmLower(k.point);
    }
    c.setAlarmLower(5); // setting a bit again changes nothing
    const Channel copy = c;
    for (const Channel* channel : {static_cast<const Channel*>(&c), &copy}) {
        for (const auto& k : cases) {
            EXPECT_EQ(channel->alarmUpper(k.point), k.upper) << k.point;
            EXPECT_EQ(channel->alarmLower(k.point), k.lower) << k.point;
            EXPECT_EQ(channel->alarm(k.point), k.upper || k.lower) << k.point;
        }
        for (int i : {1, 4, 7, 9, block - 1, block + 2, n - 2})
            EXPECT_FALSE(channel->alarm(i)) << i;
        EXPECT_EQ(channel->value(n), n);
    }
    // Two bits a point, only in the blocks that hold an alarm.
    EXPECT_LE(c.series().memoryBytes() - unflagged, 3 * ChunkedSeries::kChunkSize / 4 + 64);
}
