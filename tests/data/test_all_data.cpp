/*
 * Checks Class_AllData, which holds a date channel, a data-type channel and value channels,
 * through its origin setter, its summary texts, its per-point alarm reference and DataAdd. Each
 * test builds a fresh object, so tests share no state.
 */
#include "core/day_time.h"
#include "data/all_data.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using talix::Class_AllData;
using talix::Class_OneData;

namespace {

Class_OneData ValueChannel(int kind, std::initializer_list<double> values) {
    Class_OneData c;
    c.SUB_DATA_KIND.setValue_(kind);
    for (double v : values) c.AddOneData(v);
    return c;
}

} // namespace

TEST(AllData, OriginSetsNameFlagsAndSaveState) {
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
    // FileSaveFlag is cleared before each origin is set, so the saved column shows which origin
    // sets it; only origin 2 does, and unknown 5 gives an empty name and all flags false.
    for (const auto& c : cases) {
        Class_AllData d;
        d.FileSaveFlag = false;
        d.setDataFormType(c.origin);
        EXPECT_EQ(d.GetDataFormName(), QString::fromUtf8(c.name));
        EXPECT_EQ(d.FileSaveFlag, c.saved) << c.origin;
        EXPECT_EQ(d.RealTimeEnabled(), c.realtime);
        EXPECT_EQ(d.InitDispChangeEnable(), c.dispChange);
        EXPECT_EQ(d.InitFileSave(), c.initSave);
    }
}

TEST(AllData, EmptySetCountsZeroPoints) {
    Class_AllData d;
    EXPECT_EQ(d.Size(), 0);
    EXPECT_EQ(d.INFOMATION_REC_POINT(), QStringLiteral("0点"));
    EXPECT_EQ(d.INFOMATION_REC_HEAD_DATE(), QString());
    EXPECT_EQ(d.RecDate.SUB_DATA_KIND.value_(), 1);
    EXPECT_EQ(d.DataType.SUB_DATA_KIND.value_(), 2);
}

TEST(AllData, HeadAndEndDatesAreTheEarliestAndLatestTimes) {
    Class_AllData d;
    const double t0 = talix::MakeDayNumber(2024, 1, 1, 0, 0, 0);
    // Times go in out of order, so the head and end texts must come from the smallest and largest
    // values, not the first and last points.
    for (double t : {t0 + 2 * talix::kOneMinute, t0, t0 + talix::kOneMinute}) d.RecDate.AddOneData(t);
    EXPECT_EQ(d.INFOMATION_REC_HEAD_DATE(), QStringLiteral("2024/01/01 00:00:00"));
    EXPECT_EQ(d.INFOMATION_REC_END_DATE(), QStringLiteral("2024/01/01 00:02:00"));
    EXPECT_EQ(d.INFOMATION_REC_POINT(), QStringLiteral("3点"));
}

TEST(AllData, ReferenceNamesTheAlarmedChannelsInOrder) {
    Class_AllData d;
    d.DataValueAdd(ValueChannel(11, {30, 29.99}));
    d.DataValueAdd(ValueChannel(13, {80, 10}));
    // Only point 1 (30) reaches the upper limit of 30, so point 2 has no reference; alarming the
    // second channel appends its heading after the first.
    d.DataValue(1).BaseValueAlarmUpperCheck(30);
    EXPECT_EQ(d.Reference(1), QStringLiteral("ｱﾗｰﾑ  温度[℃] "));
    EXPECT_EQ(d.Reference(2), QString());
    d.DataValue(2).SetAlarmLower(1);
    EXPECT_EQ(d.Reference(1), QStringLiteral("ｱﾗｰﾑ  温度[℃] 湿度[%RH] "));
}

TEST(AllData, DataAddAppendsEveryChannelAndRaisesDataAdded) {
    Class_AllData d;
    d.DataValueAdd(ValueChannel(18, {12.4}));
    d.RecDate.AddOneData(100.0);
    d.DataType.AddOneData(1);

    Class_AllData sample;
    sample.DataValueAdd(ValueChannel(18, {14.1}));
    sample.RecDate.AddOneData(100.5);
    sample.DataType.AddOneData(0);

    // The spy is attached before DataAdd so it counts exactly one DataAdded; afterwards the
    // sample's point is point 2 of every channel.
    QSignalSpy spy(&d, &Class_AllData::DataAdded);
    d.DataAdd(sample);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(d.Size(), 2);
    EXPECT_EQ(d.DataValue(1).BaseValue(2), 14.1);
    EXPECT_EQ(d.DataType.BaseValue(2), 0);
    EXPECT_EQ(d.RecDate.MaxIndex(), 2);
}
