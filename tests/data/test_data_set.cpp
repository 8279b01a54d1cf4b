/*
 * Tests DataSet, which groups a times channel, a RunMarkers channel and value channels, and
 * RunMarkers, which records which points start a recording run. markersOf and expectStarts
 * describe markers by their 1-based start points: one builds them by appending 1 or 0 per point,
 * the other checks starts(), which lists the same points 0-based, together with value(i) and
 * row(i) at every point. The set tests mirror the Class_AllData ones and add how append shifts run
 * starts and how much memory a large set needs.
 */
#include "core/day_time.h"
#include "data/data_set.h"

#include "support/qt_print_to.h"

#include <QSignalSpy>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using talix::Channel;
using talix::ChunkedSeries;
using talix::DataSet;
using talix::RunMarkers;

namespace {

// The kind number picks the heading that reference prints, as 11 and 13 do below.
Channel valueChannel(int kind, std::initializer_list<double> values) {
    Channel c;
    c.kind.setNumber(kind);
    for (double v : values)
        c.append(v);
    return c;
}

// Markers given by their run starts (1-based points) within `size` points.
RunMarkers markersOf(int size, const std::vector<int>& starts) {
    RunMarkers m;
    for (int i = 1; i <= size; ++i)
        m.append(std::find(starts.begin(), starts.end(), i) != starts.end() ? 1.0 : 0.0);
    return m;
}

// Every point reads 1 exactly on the given starts, through value(i) and row(i).
void expectStarts(const RunMarkers& m, int size, const std::vector<int>& starts) {
    ASSERT_EQ(m.size(), size);
    // starts() reports 0-based positions, so each expected start is shifted down by one.
    std::vector<std::size_t> zeroBased;
    for (int s : starts)
        zeroBased.push_back(static_cast<std::size_t>(s - 1));
    EXPECT_EQ(m.starts(), zeroBased);
    std::vector<double> expected(static_cast<std::size_t>(size), 0.0);
    for (int s : starts)
        expected[static_cast<std::size_t>(s - 1)] = 1.0;
    // Every point is read, not just the starts, so a point that reads 1 without being listed is
    // caught.
    for (int i = 1; i <= size; ++i) {
        ASSERT_EQ(m.value(i), expected[static_cast<std::size_t>(i - 1)]) << i;
        ASSERT_EQ(m.row(i).value, m.value(i)) << i;
    }
}

} // namespace

TEST(DataSet, OriginSetsNameFlagsAndSaveState) {
    const struct {
        int origin;
        const char* name;
        bool saved, realtime, dispChange, initSave;
    } cases[] = {
        {0, "ダウンロードデータ", false, false, true, true},
        {1, "リアルタイムデータ", false, true, false, false},
        {2, "ファイルデータ", true, false, true, false},
        {5, "", false, false, false, false},
    };
    // saved is cleared first so the saved column shows that only origin 2 sets it.
    for (const auto& c : cases) {
        DataSet d;
        d.saved = false;
        d.setOrigin(c.origin);
        EXPECT_EQ(d.originName(), QString::fromUtf8(c.name));
        EXPECT_EQ(d.saved, c.saved) << c.origin;
        EXPECT_EQ(d.isRealTime(), c.realtime);
        EXPECT_EQ(d.initialDisplayChangeEnabled(), c.dispChange);
        EXPECT_EQ(d.initialSaveEnabled(), c.initSave);
    }
}

TEST(DataSet, EmptySetCountsZeroPoints) {
    DataSet d;
    EXPECT_EQ(d.size(), 0);
    EXPECT_EQ(d.recordCountText(), QStringLiteral("0点"));
    EXPECT_EQ(d.firstRecordTimeText(), QString());
    EXPECT_EQ(d.times.kind.number(), 1);
    EXPECT_EQ(d.runMarkers.kind.number(), 2);
}

TEST(DataSet, HeadAndEndDatesAreTheEarliestAndLatestTimes) {
    DataSet d;
    const double t0 = talix::makeDayNumber(2024, 1, 1, 0, 0, 0);
    // Out-of-order times make the first and last texts depend on the smallest and largest values,
    // not on point order.
    for (double t : {t0 + 2 * talix::kOneMinute, t0, t0 + talix::kOneMinute})
        d.times.append(t);
    EXPECT_EQ(d.firstRecordTimeText(), QStringLiteral("2024/01/01 00:00:00"));
    EXPECT_EQ(d.lastRecordTimeText(), QStringLiteral("2024/01/01 00:02:00"));
    EXPECT_EQ(d.recordCountText(), QStringLiteral("3点"));
}

TEST(DataSet, ReferenceNamesTheAlarmedChannelsInOrder) {
    DataSet d;
    d.addChannel(valueChannel(11, {30, 29.99}));
    d.addChannel(valueChannel(13, {80, 10}));
    // Only point 1 reaches the limit of 30; alarming channel 2 then appends its heading after
    // channel 1's.
    d.channel(1).checkUpperAlarm(30);
    EXPECT_EQ(d.reference(1), QStringLiteral("ｱﾗｰﾑ  温度[℃] "));
    EXPECT_EQ(d.reference(2), QString());
    d.channel(2).setAlarmLower(1);
    EXPECT_EQ(d.reference(1), QStringLiteral("ｱﾗｰﾑ  温度[℃] 湿度[%RH] "));
}

TEST(DataSet, DataAddAppendsEveryChannelAndRaisesDataAdded) {
    DataSet d;
    d.addChannel(valueChannel(18, {12.4}));
    d.times.append(100.0);
    d.runMarkers.append(1);

    DataSet sample;
    sample.addChannel(valueChannel(18, {14.1}));
    sample.times.append(100.5);
    sample.runMarkers.append(0);

    // Attached before append, the spy counts exactly one dataAdded.
    QSignalSpy spy(&d, &DataSet::dataAdded);
    d.append(sample);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(d.size(), 2);
    EXPECT_EQ(d.channel(1).value(2), 14.1);
    EXPECT_EQ(d.runMarkers.value(2), 0);
    EXPECT_EQ(d.times.maximumIndex(), 2);
}

TEST(RunMarkers, ReadAsOneOnRunStartsAndZeroBeforeAndAfter) {
    // Cases put starts at the first and last point and on both sides of each storage block
    // boundary, and one set's only start lies in its third block after two blocks of zeros.
    const int block = static_cast<int>(ChunkedSeries::kChunkSize);
    const struct {
        int size;
        std::vector<int> starts;
    } cases[] = {
        {0, {}},
        {1, {1}},
        {1, {}},
        {5, {1}},
        {5, {3, 5}},
        {2 * block + 5, {1, block, block + 1, 2 * block + 5}},
        {2 * block + 5, {2 * block + 2}}, // the first start far into the set
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        expectStarts(markersOf(c.size, c.starts), c.size, c.starts);
    }
}

TEST(RunMarkers, SetValueAtAddsAndRemovesStartsInOrder) {
    RunMarkers m = markersOf(10, {1, 6});
    // Starts are added out of order, yet starts() must stay sorted, so 3 must come back before 9.
    m.setValueAt(9, 1);
    m.setValueAt(3, 1);
    m.setValueAt(3, 1); // twice is once
    m.setValueAt(6, 0);
    m.setValueAt(7, 0); // not a start: nothing to remove
    expectStarts(m, 10, {1, 3, 9});

    RunMarkers sample; // one real-time sample marked as the first of its run
    sample.append(0);
    // Appending 0 and then setting 1 must give the same start as appending 1.
    sample.setValueAt(1, 1);
    expectStarts(sample, 1, {1});
}

TEST(RunMarkers, CopiesAreIndependent) {
    const RunMarkers original = markersOf(6, {1, 4});
    // The copy changes through both setValueAt and append while the original keeps its own two
    // starts.
    RunMarkers copy = original;
    copy.setValueAt(2, 1);
    copy.append(1);
    expectStarts(original, 6, {1, 4});
    expectStarts(copy, 7, {1, 2, 4, 7});
}

TEST(DataSet, AppendShiftsTheRunStartsOfTheAddedSet) {
    const int block = static_cast<int>(ChunkedSeries::kChunkSize);
    const struct {
        int size;
        std::vector<int> starts;
        int addedSize;
        std::vector<int> addedStarts;
        std::vector<int> merged;
    } cases[] = {
        {1, {1}, 1, {}, {1}},                     // a real-time sample
        {0, {}, 3, {1}, {1}},                     // into an empty set
        {3, {1}, 4, {1, 3}, {1, 4, 6}},           // a second recording run
        {block - 1, {1}, 3, {2}, {1, block + 1}}, // across a storage block
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        DataSet d;
        d.runMarkers = markersOf(c.size, c.starts);
        for (int i = 0; i < c.size; ++i)
            d.times.append(i);
        DataSet added;
        added.runMarkers = markersOf(c.addedSize, c.addedStarts);
        for (int i = 0; i < c.addedSize; ++i)
            added.times.append(c.size + i);
        // The receiving set keeps its starts, and the added ones move up by its size: size 3 with
        // {1} plus {1, 3} gives {1, 4, 6}.
        d.append(added);
        d.append(d); // appending to itself doubles it
        // Self-append repeats the merged starts shifted by the merged size: for the third case 1,
        // 4, 6 become 1, 4, 6, 8, 11, 13.
        std::vector<int> twice = c.merged;
        for (int s : c.merged)
            twice.push_back(s + c.size + c.addedSize);
        expectStarts(d.runMarkers, 2 * (c.size + c.addedSize), twice);
        // append must not change the set it copies from.
        expectStarts(added.runMarkers, c.addedSize, c.addedStarts);
    }
}

TEST(DataSet, LargeSetHoldsLittleMoreThanItsValues) {
    DataSet d;
    d.addChannel(valueChannel(18, {}));
    const int n = 3 * static_cast<int>(ChunkedSeries::kChunkSize);
    // Room for every point is reserved up front so that growth slack does not count against the
    // bound.
    d.times.reserve(n);
    d.runMarkers.reserve(n);
    d.channel(1).reserve(n);
    for (int i = 0; i < n; ++i) {
        d.times.append(i);
        d.runMarkers.append(i == 0 ? 1 : 0);
        d.channel(1).append(i);
    }
    // raw counts a double per point for the times and the value channel only; the markers and all
    // bookkeeping must fit in the remaining quarter, so markers stored as a double per point would
    // fail.
    const double raw = 2.0 * sizeof(double) * n;
    EXPECT_LE(double(d.memoryBytes()), 1.25 * raw);
}
