/*
 * Tests the one-channel value store through its public calls. Values are appended with AddOneData
 * and read back by 1-based index, and 0 stands for no point on an empty channel. The cases fix how
 * the max and min indexes follow appends, in-place changes and merges, that alarm checks include
 * their limits, and that copies share no state.
 */
#include "data/one_data.h"

#include <gtest/gtest.h>
#include <vector>

using talix::Class_OneData;

namespace {

// Appends the values in order, so value k lands at index k.
Class_OneData Channel(const std::vector<double>& values) {
    Class_OneData c;
    for (double v : values) c.AddOneData(v);
    return c;
}

struct ExtremeCase {
    std::vector<double> values;
    int maxIndex;
    int minIndex;
};

} // namespace

TEST(OneData, ExtremeIndexesKeepTheEarlierPointOnTies) {
    // Each case gives the values and the expected 1-based max and min indexes. For example, {5, 7,
    // 7, 3, 3} keeps 2 for the max and 4 for the min, because an equal later value does not
    // replace the earlier one.
    const ExtremeCase cases[] = {
        {{}, 0, 0},
        {{4.0}, 1, 1},
        {{5, 7, 7, 3, 3}, 2, 4},
        {{-1, -1, -1}, 1, 1},
        {{1, 2, 3, 4}, 4, 1},
        {{4, 3, 2, 1}, 1, 4},
    };
    for (const auto& c : cases) {
        const Class_OneData channel = Channel(c.values);
        EXPECT_EQ(channel.MaxIndex(), c.maxIndex);
        EXPECT_EQ(channel.MinIndex(), c.minIndex);
        EXPECT_EQ(channel.Size(), static_cast<int>(c.values.size()));
        EXPECT_EQ(channel.EndIndex(), channel.Size());
    }
}

TEST(OneData, ChangeBaseValueLeavesTheExtremesWhereTheyWere) {
    Class_OneData c = Channel({1, 9, 3});
    // Lowering index 2 from 9 to -5 does not recompute the extremes. MaxIndex stays 2 and now
    // reports -5, and MinIndex stays 1 although -5 is now the smallest value.
    c.ChangeBaseValue(2, -5);
    EXPECT_EQ(c.MaxIndex(), 2);
    EXPECT_EQ(c.BaseMaxValue(), -5);
    EXPECT_EQ(c.MinIndex(), 1);
}

TEST(OneData, GrowthKeepsEveryEarlierValueAcrossStorageBlocks) {
    Class_OneData c;
    const int n = 3 * 16384 + 17; // crosses several storage blocks
    for (int i = 1; i <= n; ++i) c.AddOneData(i * 0.5);
    ASSERT_EQ(c.Size(), n);
    // Indexes on both sides of each multiple of 16384 are checked. Halves of integers are exact in
    // double, so plain equality holds.
    for (int i : {1, 2, 15001, 15002, 16384, 16385, 30002, 32768, 32769, n}) EXPECT_EQ(c.BaseValue(i), i * 0.5) << i;
    EXPECT_EQ(c.MaxIndex(), n);
    EXPECT_EQ(c.MinIndex(), 1);
}

TEST(OneData, AlarmChecksIncludeTheLimit) {
    Class_OneData c = Channel({29.99, 30.0, 30.01, 10.0, 9.99});
    // Both checks mark a row that reaches the limit: 30.0 and 30.01 count as upper, 10.0 and 9.99
    // as lower, and 29.99 as neither.
    c.BaseValueAlarmUpperCheck(30);
    c.BaseValueAlarmLowerCheck(10);
    const bool upper[] = {false, true, true, false, false};
    const bool lower[] = {false, false, false, true, true};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(c.AlarmUpper(i), upper[i - 1]) << i;
        EXPECT_EQ(c.AlarmLower(i), lower[i - 1]) << i;
        EXPECT_EQ(c.Alarm(i), upper[i - 1] || lower[i - 1]) << i;
        EXPECT_EQ(c.Row(i).AlarmUpper, upper[i - 1]);
    }
}

TEST(OneData, AddAllDataAppendsValuesButNotAlarms) {
    Class_OneData a = Channel({1, 2});
    Class_OneData b = Channel({8, -3});
    b.SetAlarmUpper(1);
    // Appending {8, -3} moves the max to index 3 and the min to index 4, but the upper alarm set
    // on b's first row is not carried over.
    a.AddAllData(b);
    ASSERT_EQ(a.Size(), 4);
    EXPECT_EQ(a.BaseValue(3), 8);
    EXPECT_FALSE(a.Alarm(3));
    EXPECT_EQ(a.MaxIndex(), 3);
    EXPECT_EQ(a.MinIndex(), 4);
    a.AddAllData(a); // appending to itself doubles it
    ASSERT_EQ(a.Size(), 8);
    EXPECT_EQ(a.BaseValue(8), -3);
}

TEST(OneData, CopyIsIndependent) {
    Class_OneData a = Channel({1, 2, 3});
    Class_OneData b = a;
    // Changing the copy's values and alarms leaves the original untouched.
    b.ChangeBaseValue(1, 100);
    b.SetAlarmLower(2);
    EXPECT_EQ(a.BaseValue(1), 1);
    EXPECT_FALSE(a.Alarm(2));
    EXPECT_EQ(b.Size(), 3);
}
