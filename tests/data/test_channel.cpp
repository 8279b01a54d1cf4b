#include "data/channel.h"

#include <gtest/gtest.h>
#include <vector>

using talix::Channel;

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
    const int n = 3 * 16384 + 17; // crosses several storage blocks
    for (int i = 1; i <= n; ++i)
        c.append(i * 0.5);
    ASSERT_EQ(c.size(), n);
    for (int i : {1, 2, 15001, 15002, 16384, 16385, 30002, 32768, 32769, n})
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

TEST(OneData, CopyIsIndependent) {
    Channel a = channelOf({1, 2, 3});
    Channel b = a;
    b.setValueAt(1, 100);
    b.setAlarmLower(2);
    EXPECT_EQ(a.value(1), 1);
    EXPECT_FALSE(a.alarm(2));
    EXPECT_EQ(b.size(), 3);
}
