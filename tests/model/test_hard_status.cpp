/*
 * Exercises Class_HardStatus on fixed settings. The helpers build a 15000-point recording at
 * 10-second steps, and the tests check how the loop count and memory pointer give the point count,
 * the oldest position and each record's time. They then check how GetAllData lays downloaded raw
 * counts out from the oldest record. Further tests cover version text parsing, the display
 * strings, alarm text and alarm marking under the temperature unit, deep copies and the data form
 * caption. The temperature unit lives in shared application settings, so each test that reads it
 * calls SetTempMode first rather than relying on an earlier test.
 */
#include "core/app_settings.h"
#include "core/day_time.h"
#include "core/format.h"
#include "core/settings_store.h"
#include "data/all_data.h"
#include "model/hard_status.h"
#include "model/sensor_data.h"

#include <gtest/gtest.h>

using talix::Class_HardStatus;

namespace {

// Stores the TempMode setting as text, keyed twice under the application name; 0 gives Celsius and
// 1 Fahrenheit in the alarm tests below.
void SetTempMode(int mode) {
    talix::SaveSetting(talix::AppName(), talix::AppName(), QStringLiteral("TempMode"), QString::number(mode));
}

// A 15000-point model recording every 10 seconds from 1 January 2024.
Class_HardStatus TenSecondRecord(std::optional<int> loops, std::optional<int> pointer) {
    Class_HardStatus s;
    // Model index 3 holds 15000 records, which fixes the position where the ring wraps.
    s.HARDSTAT_MODEL.Model = 3;
    s.HARDSTAT_REC_START_DATE = talix::MakeDayNumber(2024, 1, 1);
    s.HARDSTAT_REC_INTERVAL_VAL = 10;
    // Unit 0 is seconds; the minutes case below switches it to 1.
    s.HARDSTAT_REC_INTERVAL_UNIT = 0;
    // Either counter may be empty so the tests can check how missing values are handled.
    s.HARDSTAT_LOOP_COUNT = loops;
    s.HARDSTAT_REC_MEMORY_POINTER = pointer;
    return s;
}

double SecondsAfterStart(const Class_HardStatus& s, int position) {
    // Day numbers count days, so the difference times 86400 is seconds; rounding removes floating
    // error, so position 7 at 10-second steps gives exactly 60.
    return std::round((s.GetRecDateTime(position) - *s.HARDSTAT_REC_START_DATE) * 86400.0);
}

} // namespace

// Without a loop the point count is the pointer capped at the 15000 capacity (15001 gives 15000),
// and the head is 1. After any loop every slot holds data and the oldest record is the one after
// the pointer: loops 2 and pointer 1234 give head 1235, and a pointer at 15000 wraps the head back
// to 1. An empty loop count acts as no loop, and an empty pointer leaves the count empty.
TEST(HardStatus, PointCountAndOldestPosition) {
    const struct {
        std::optional<int> loops;
        std::optional<int> pointer;
        std::optional<int> points;
        int head;
    } cases[] = {
        {0, 1234, 1234, 1},     {2, 1234, 15000, 1235},  {1, 100, 15000, 101},
        {1, 15000, 15000, 1},   {0, 15001, 15000, 1},    {0, 0, 0, 1},
        {std::nullopt, 7, 7, 1}, {0, std::nullopt, std::nullopt, 1},
    };
    for (const auto& c : cases) {
        const Class_HardStatus s = TenSecondRecord(c.loops, c.pointer);
        // The streamed loop/pointer pair, with -9 for an empty value, names the failing case.
        EXPECT_EQ(s.HARDSTAT_REC_POINT(), c.points) << c.loops.value_or(-9) << "/" << c.pointer.value_or(-9);
        EXPECT_EQ(s.RecHeadPointer(), c.head) << c.loops.value_or(-9) << "/" << c.pointer.value_or(-9);
    }
}

// A position after the pointer was last written in pass loops − 1, and one at or before it in pass
// loops, so its time is (pass × 15000 + position − 1) × 10 seconds. With one loop and pointer 100,
// position 101 is 100 × 10 = 1000 s and position 100 is (15000 + 99) × 10 = 150990 s.
TEST(HardStatus, RecordTimesAroundTheWrap) {
    const struct {
        int loops;
        int pointer;
        int position;
        double seconds;
    } cases[] = {
        {0, 500, 1, 0},          {0, 500, 7, 60},
        {1, 100, 101, 1000},     {1, 100, 100, 150990},
        {2, 100, 101, 151000},   {2, 100, 100, 300990},
    };
    for (const auto& c : cases) {
        const Class_HardStatus s = TenSecondRecord(c.loops, c.pointer);
        EXPECT_EQ(SecondsAfterStart(s, c.position), c.seconds) << c.loops << " " << c.position;
    }
    // Unit 1 means minutes: position 3 is two 5-minute steps after the start, so 00:10:00.
    Class_HardStatus minutes = TenSecondRecord(0, 10);
    minutes.HARDSTAT_REC_INTERVAL_UNIT = 1;
    minutes.HARDSTAT_REC_INTERVAL_VAL = 5;
    EXPECT_EQ(talix::FormatDate(minutes.GetRecDateTime(3), u"yyyy/mm/dd hh:nn:ss"), QStringLiteral("2024/01/01 00:10:00"));
}

TEST(HardStatus, DownloadedDataSetRunsFromTheOldestRecord) {
    // With one loop and pointer 100 on the 30000-point model, data index 1 must be position 101
    // (1000 s) and index 30000 must be position 100, at (30000 + 99) × 10 = 300990 s.
    Class_HardStatus s = TenSecondRecord(1, 100);
    s.HARDSTAT_MODEL.Model = 0; // 30000-point voltage logger
    talix::Class_SensorData raw;
    // Every raw count is the same, so only the ordering and times are checked, not the value
    // scaling.
    for (int i = 0; i < 30000; ++i) raw.Data1.AddOneData(32768);
    auto data = s.GetAllData(raw, 2);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->Size(), 30000);
    // The DataType channel carries 1 at the first record and 0 after it.
    EXPECT_EQ(data->DataType.BaseValue(1), 1.0);
    EXPECT_EQ(data->DataType.BaseValue(2), 0.0);
    const double start = *s.HARDSTAT_REC_START_DATE;
    EXPECT_EQ(std::round((data->RecDate.BaseValue(1) - start) * 86400), 1000);          // position 101
    EXPECT_EQ(std::round((data->RecDate.BaseValue(30000) - start) * 86400), 300990);    // position 100
    EXPECT_EQ(data->RecDate.MinIndex(), 1);
    EXPECT_EQ(data->RecDate.MaxIndex(), 30000);

    // Without a start date no times can be computed, so RecDate and DataType stay empty while the
    // value channel still gets all 30000 points.
    s.HARDSTAT_REC_START_DATE.reset(); // no start date: value channel only
    auto noTimes = s.GetAllData(raw, 2);
    ASSERT_TRUE(noTimes);
    EXPECT_EQ(noTimes->RecDate.Size(), 0);
    EXPECT_EQ(noTimes->DataType.Size(), 0);
    EXPECT_EQ(noTimes->DataValue(1).Size(), 30000);
}

TEST(HardStatus, VersionTextBothWays) {
    const struct {
        const char* written;
        double stored;
        const char* shown;
    } cases[] = {{"v1.02", 1.02, "v1.02"}, {" v 2.5 ", 2.5, "v2.50"}, {"abc", 0, "v0.00"},
                 {"vv3", 3, "v3.00"},      {"", 0, "v0.00"},         {"1.2.3", 0, "v0.00"}};
    for (const auto& c : cases) {
        Class_HardStatus s;
        s.setHARDSTAT_VERSION(QString::fromUtf8(c.written));
        EXPECT_EQ(s.HARDSTAT_VERSION_VAL, c.stored) << c.written;
        EXPECT_EQ(s.HARDSTAT_VERSION(), QString::fromUtf8(c.shown)) << c.written;
    }
    EXPECT_EQ(Class_HardStatus{}.HARDSTAT_VERSION(), QStringLiteral("v0.00"));
}

// Pointer 1200 at 10 seconds puts the last record (1200 − 1) × 10 = 11990 s after the start, which
// is 03:19:50. The capacity is printed with a thousands separator, and the battery voltage to one
// decimal, so 3.04 shows as 3.0.
TEST(HardStatus, DisplayTexts) {
    Class_HardStatus s = TenSecondRecord(0, 1200);
    s.HARDSTAT_MODEL.Model = 3;
    s.HARDSTAT_STATE_OF_OPERATION = 5;
    s.HARDSTAT_VOLTAGE_OF_BATTERY = 3.04;
    s.HARDSTAT_RESERVE_REC_INTERVAL_VAL = 5;
    s.HARDSTAT_RESERVE_REC_INTERVAL_UNIT = 1;
    s.HARDSTAT_REC_MODE_NOW_SETTING = 14;
    EXPECT_EQ(s.INFOMATION_REC_INTERVAL(), QStringLiteral("10秒"));
    EXPECT_EQ(s.INFOMATION_RESERVATION_INTERVAL(), QStringLiteral("5分"));
    EXPECT_EQ(s.INFOMATION_INTERVAL_OF_REC_DATA(), QString());
    EXPECT_EQ(s.INFOMATION_REC_POINT(), QStringLiteral("1200点"));
    EXPECT_EQ(s.INFOMATION_LOOP(), QStringLiteral("0回"));
    // State 5 reads as recording here; setting the reservation state to 8 further down replaces
    // this with the reservation text.
    EXPECT_EQ(s.INFOMATION_STATE_OF_OPERATION(), QStringLiteral("記録中"));
    EXPECT_EQ(s.INFOMATION_VOLTAGE_OF_BATTERY(), QStringLiteral("3.0V"));
    EXPECT_EQ(s.INFOMATION_REC_MODE_NOW_SETTING(), QStringLiteral("ループ"));
    EXPECT_EQ(s.INFOMATION_REC_START_DATE(), QStringLiteral("2024/01/01 00:00:00"));
    EXPECT_EQ(s.INFOMATION_REC_DATA_HEAD_DATE(), QStringLiteral("2024/01/01 00:00:00"));
    EXPECT_EQ(s.INFOMATION_REC_DATA_END_DATE(), QStringLiteral("2024/01/01 03:19:50"));
    EXPECT_EQ(s.INFOMATION_REC_MAX_POINT(), QStringLiteral("(15,000点日時)"));
    // With no reservation date the text says none is registered; once a date is set, only the day
    // and time are shown.
    EXPECT_EQ(s.INFOMATION_RESERVATION_START_DATE(), QStringLiteral("登録無し"));
    s.HARDSTAT_RESERVE_REC_START_DATE = talix::MakeDayNumber(2024, 3, 7, 8, 5, 0);
    EXPECT_EQ(s.INFOMATION_RESERVATION_START_DATE(), QStringLiteral("07日 08時05分"));
    s.HARDSTAT_STATE_OF_RESERVATION = 8;
    EXPECT_EQ(s.INFOMATION_STATE_OF_OPERATION(), QStringLiteral("予約登録中"));

    // A default object shows "no record" for the start date, the unit alone for the point count,
    // and empty interval and state texts.
    Class_HardStatus empty;
    EXPECT_EQ(empty.INFOMATION_REC_START_DATE(), QStringLiteral("記録無し"));
    EXPECT_EQ(empty.INFOMATION_REC_POINT(), QStringLiteral("点"));
    EXPECT_EQ(empty.INFOMATION_REC_INTERVAL(), QString());
    EXPECT_EQ(empty.INFOMATION_STATE_OF_OPERATION(), QString());
}

// In mode 1 the stored Celsius value is shown in Fahrenheit, so 35 ℃ shows as 95; status 3 shows
// OFF whatever the value. Asking for the text fills an empty value with 0 in the current unit and
// stores it back in Celsius, so mode 1 stores FahrenheitToCelsius(0). The display rounds -2.5 away
// from zero to -3, while the stored -2.5 stays.
TEST(HardStatus, AlarmTextsFollowTheTemperatureUnit) {
    const struct {
        int mode;
        std::optional<int> status;
        std::optional<double> celsius;
        const char* text;
        std::optional<double> storedAfter;
    } cases[] = {
        {0, 2, 35.0, "35℃", 35.0},
        {1, 2, 35.0, "95ﾟＦ", 35.0},
        {0, 3, 35.0, "ＯＦＦ", 35.0},
        {0, 2, std::nullopt, "0℃", 0.0},
        {1, 2, std::nullopt, "0ﾟＦ", talix::FahrenheitToCelsius(0)},
        {0, 2, -2.5, "-3℃", -2.5},
    };
    for (const auto& c : cases) {
        SetTempMode(c.mode);
        Class_HardStatus s;
        s.HARDSTAT_ALARM_UPPER_BOUND_STATUS = c.status;
        s.HARDSTAT_ALARM_UPPER_BOUND_VAL_C = c.celsius;
        EXPECT_EQ(s.INFOMATION_ALARM_UPPER_BOUND(), QString::fromUtf8(c.text)) << c.text;
        EXPECT_EQ(s.HARDSTAT_ALARM_UPPER_BOUND_VAL_C, c.storedAfter) << c.text;
    }
    SetTempMode(0);
    Class_HardStatus s;
    // The Fahrenheit setter converts to Celsius: (50 − 32) × 5/9 = 10.
    s.setHARDSTAT_ALARM_LOWER_BOUND_VAL_F(50);
    EXPECT_DOUBLE_EQ(*s.HARDSTAT_ALARM_LOWER_BOUND_VAL_C, 10.0);
    s.setHARDSTAT_ALARM_LOWER_BOUND_VAL_F(33); // not made a whole number
    EXPECT_NEAR(*s.HARDSTAT_ALARM_LOWER_BOUND_VAL_C, 0.5555555555555556, 1e-15);
}

// Model 3 checks channel 1. The upper limit 29.5 rounds to 30, so 30.0 is marked and 29.99 is not.
// The lower limit 10 marks 10.0 but not 10.01, so both limits include their own value.
TEST(HardStatus, AlarmCheckMarksTheTemperatureChannelOnlyWhenSwitchedOn) {
    SetTempMode(0);
    Class_HardStatus s;
    s.HARDSTAT_MODEL.Model = 3;
    s.HARDSTAT_ALARM_UPPER_BOUND_VAL_C = 29.5; // a limit of 30 after rounding
    s.HARDSTAT_ALARM_LOWER_BOUND_VAL_C = 10;
    talix::Class_AllData data;
    talix::Class_OneData t;
    t.SUB_DATA_KIND.setValue_(11);
    for (double v : {30.0, 29.99, 10.0, 10.01}) t.AddOneData(v);
    data.DataValueAdd(std::move(t));

    // Empty statuses count as off, so no value is marked.
    s.AlarmCheck(data); // both switched off
    for (int i = 1; i <= 4; ++i) EXPECT_FALSE(data.DataValue(1).Alarm(i));

    // Status 2 switches each alarm on.
    s.HARDSTAT_ALARM_UPPER_BOUND_STATUS = 2;
    s.HARDSTAT_ALARM_LOWER_BOUND_STATUS = 2;
    s.AlarmCheck(data);
    EXPECT_TRUE(data.DataValue(1).AlarmUpper(1));
    EXPECT_FALSE(data.DataValue(1).Alarm(2));
    EXPECT_TRUE(data.DataValue(1).AlarmLower(3));
    EXPECT_FALSE(data.DataValue(1).Alarm(4));

    Class_HardStatus voltage = s;
    // This model has no alarm channel, so AlarmCheck must return without touching the empty data
    // set; the test passes as long as the call does not fail.
    voltage.HARDSTAT_MODEL.Model = 0; // no alarm channel: nothing happens
    talix::Class_AllData empty;
    voltage.AlarmCheck(empty);
}

// GetDeepCopy leaves OpeTime null and gives the copy its own strings, including those inside
// HARDSTAT_MODEL.
TEST(HardStatus, DeepCopyIsIndependent) {
    Class_HardStatus s;
    s.HARDSTAT_RECOGNITION_NAME = QStringLiteral("A1");
    s.HARDSTAT_MODEL.OtherModelName = QStringLiteral("X");
    Class_HardStatus copy = s.GetDeepCopy();
    EXPECT_EQ(copy.OpeTime, nullptr);
    copy.HARDSTAT_RECOGNITION_NAME = QStringLiteral("B2");
    copy.HARDSTAT_MODEL.OtherModelName = QStringLiteral("Y");
    EXPECT_EQ(s.HARDSTAT_RECOGNITION_NAME, QStringLiteral("A1"));
    EXPECT_EQ(s.HARDSTAT_MODEL.OtherModelName, QStringLiteral("X"));
}

// Form type 0 captions downloaded data with the recognition name and the first RecDate entry; form
// type 2 captions file data with HARDSTAT_OTHERS in quotes.
TEST(HardStatus, CaptionByOrigin) {
    talix::Class_AllData data;
    auto status = std::make_shared<Class_HardStatus>();
    status->HARDSTAT_RECOGNITION_NAME = QStringLiteral("A1");
    status->HARDSTAT_OTHERS = QStringLiteral("A1_240101_000000.csv");
    data.setHardStatus(status);
    data.RecDate.AddOneData(talix::MakeDayNumber(2024, 1, 1, 9, 5, 3));
    data.setDataFormType(0);
    EXPECT_EQ(talix::GetDataFormCaption(data), QStringLiteral("ダウンロードデータ - 認識名称:A1 先頭記録日時:2024/01/01 09:05:03"));
    data.setDataFormType(2);
    EXPECT_EQ(talix::GetDataFormCaption(data), QStringLiteral("ファイルデータ - \"A1_240101_000000.csv\""));
}
