#include "core/day_time.h"
#include "data/data_set.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using talix::Channel;
using talix::DataSet;

namespace {

Channel valueChannel(int kind, std::initializer_list<double> values) {
    Channel c;
    c.kind.setNumber(kind);
    for (double v : values)
        c.append(v);
    return c;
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

    QSignalSpy spy(&d, &DataSet::dataAdded);
    d.append(sample);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(d.size(), 2);
    EXPECT_EQ(d.channel(1).value(2), 14.1);
    EXPECT_EQ(d.runMarkers.value(2), 0);
    EXPECT_EQ(d.times.maximumIndex(), 2);
}
