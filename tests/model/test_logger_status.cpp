/*
 * Tests LoggerStatus through one helper that builds a 15000-record, 10-second recording with a
 * chosen loop count and memory pointer. The first tests derive the stored count, the oldest slot
 * and the time of each slot from those two counters. They then check that decodeDataSet orders raw
 * counts from the oldest slot and marks the first one in runMarkers. Later tests cover version
 * parsing, display texts in both wordings, alarm texts and alarm marking under the shared TempMode
 * setting, deep copies and dataFormCaption by origin.
 */
#include "core/app_settings.h"
#include "core/day_time.h"
#include "core/format.h"
#include "core/settings_store.h"
#include "core/texts.h"
#include "data/data_set.h"
#include "model/logger_status.h"
#include "model/raw_counts.h"

#include "support/qt_print_to.h"

#include <gtest/gtest.h>

using talix::LoggerStatus;
using namespace talix;

namespace {

// Writes TempMode into the application settings that all tests share; 0 is Celsius and 1
// Fahrenheit.
void setTempMode(int mode) {
    talix::saveSetting(talix::appName(), talix::appName(), QStringLiteral("TempMode"), QString::number(mode));
}

// A 15000-point model recording every 10 seconds from 1 January 2024.
LoggerStatus tenSecondRecord(std::optional<int> loops, std::optional<int> pointer) {
    LoggerStatus s;
    // Index 3 sets the 15000-record capacity at which the ring wraps.
    s.model.model = 3;
    s.recordStart = talix::makeDayNumber(2024, 1, 1);
    s.recordInterval = 10;
    s.recordIntervalUnit = IntervalUnit::Seconds;
    // Both counters are optional so that empty values can be tested.
    s.loopCount = loops;
    s.memoryPointer = pointer;
    return s;
}

double secondsAfterStart(const LoggerStatus& s, int position) {
    // Day numbers are days, so multiplying by 86400 gives seconds; rounding removes floating
    // error.
    return std::round((s.recordTime(position) - *s.recordStart) * 86400.0);
}

} // namespace

// With loops 0 the count equals the pointer up to the capacity (15001 gives 15000), and the oldest
// slot is 1. Once any loop is recorded, the count is 15000 and the oldest slot is the one after
// the pointer, wrapping to 1 when the pointer is 15000. An empty loop count behaves like 0, and an
// empty pointer gives an empty count.
TEST(LoggerStatus, PointCountAndOldestPosition) {
    const struct {
        std::optional<int> loops;
        std::optional<int> pointer;
        std::optional<int> points;
        int head;
    } cases[] = {
        {0, 1234, 1234, 1},      {2, 1234, 15000, 1235},
        {1, 100, 15000, 101},    {1, 15000, 15000, 1},
        {0, 15001, 15000, 1},    {0, 0, 0, 1},
        {std::nullopt, 7, 7, 1}, {0, std::nullopt, std::nullopt, 1},
    };
    for (const auto& c : cases) {
        const LoggerStatus s = tenSecondRecord(c.loops, c.pointer);
        EXPECT_EQ(s.recordCount(), c.points) << c.loops.value_or(-9) << "/" << c.pointer.value_or(-9);
        EXPECT_EQ(s.firstRecordPointer(), c.head) << c.loops.value_or(-9) << "/" << c.pointer.value_or(-9);
    }
}

// Slots after the pointer belong to pass loops − 1 and the others to pass loops, so slot p lies
// (pass × 15000 + p − 1) × 10 s after the start. Two loops with pointer 100 put slot 101 at 15100
// × 10 = 151000 s and slot 100 at 30099 × 10 = 300990 s.
TEST(LoggerStatus, RecordTimesAroundTheWrap) {
    const struct {
        int loops;
        int pointer;
        int position;
        double seconds;
    } cases[] = {
        {0, 500, 1, 0},        {0, 500, 7, 60},       {1, 100, 101, 1000},
        {1, 100, 100, 150990}, {2, 100, 101, 151000}, {2, 100, 100, 300990},
    };
    for (const auto& c : cases) {
        const LoggerStatus s = tenSecondRecord(c.loops, c.pointer);
        EXPECT_EQ(secondsAfterStart(s, c.position), c.seconds) << c.loops << " " << c.position;
    }
    // In minutes, slot 3 is 2 × 5 = 10 minutes after the start.
    LoggerStatus minutes = tenSecondRecord(0, 10);
    minutes.recordIntervalUnit = IntervalUnit::Minutes;
    minutes.recordInterval = 5;
    EXPECT_EQ(talix::formatDate(minutes.recordTime(3), u"yyyy/mm/dd hh:nn:ss"),
              QStringLiteral("2024/01/01 00:10:00"));
}

TEST(LoggerStatus, DownloadedDataSetRunsFromTheOldestRecord) {
    LoggerStatus s = tenSecondRecord(1, 100);
    // Index 0 holds 30000 records, so one loop with pointer 100 makes slot 101 the oldest record
    // and slot 100 the newest.
    s.model.model = 0; // 30000-point voltage logger
    talix::RawCounts raw;
    for (int i = 0; i < 30000; ++i)
        raw.first.append(32768);
    auto data = s.decodeDataSet(raw, UsageMode::Alone);
    ASSERT_TRUE(data);
    ASSERT_EQ(data->size(), 30000);
    // runMarkers is 1 for the first record and 0 after it.
    EXPECT_EQ(data->runMarkers.value(1), 1.0);
    EXPECT_EQ(data->runMarkers.value(2), 0.0);
    const double start = *s.recordStart;
    EXPECT_EQ(std::round((data->times.value(1) - start) * 86400), 1000);       // position 101
    EXPECT_EQ(std::round((data->times.value(30000) - start) * 86400), 300990); // position 100
    // The time channel is indexed from 1 to 30000, matching the record count.
    EXPECT_EQ(data->times.minimumIndex(), 1);
    EXPECT_EQ(data->times.maximumIndex(), 30000);

    s.recordStart.reset(); // no start date: value channel only
    auto noTimes = s.decodeDataSet(raw, UsageMode::Alone);
    ASSERT_TRUE(noTimes);
    // Only the time-based channels stay empty; the values still come through in full.
    EXPECT_EQ(noTimes->times.size(), 0);
    EXPECT_EQ(noTimes->runMarkers.size(), 0);
    EXPECT_EQ(noTimes->channel(1).size(), 30000);
}

// Spaces and leading v letters are dropped before the number is read, so " v 2.5 " stores 2.5 and
// shows "v2.50", and "vv3" stores 3. "abc", "" and "1.2.3" are not a single number and store 0.
TEST(LoggerStatus, VersionTextBothWays) {
    const struct {
        const char* written;
        double stored;
        const char* shown;
    } cases[] = {{"v1.02", 1.02, "v1.02"}, {" v 2.5 ", 2.5, "v2.50"}, {"abc", 0, "v0.00"},
                 {"vv3", 3, "v3.00"},      {"", 0, "v0.00"},          {"1.2.3", 0, "v0.00"}};
    for (const auto& c : cases) {
        LoggerStatus s;
        s.setVersionText(QString::fromUtf8(c.written));
        EXPECT_EQ(s.versionNumber, c.stored) << c.written;
        EXPECT_EQ(s.versionText(), QString::fromUtf8(c.shown)) << c.written;
    }
    EXPECT_EQ(LoggerStatus{}.versionText(), QStringLiteral("v0.00"));
}

// Pointer 1200 at 10 seconds puts the last record 1199 × 10 = 11990 s after the start, which is
// 03:19:50. Voltages show one decimal, so 3.04 shows as 3.0, and the capacity uses a thousands
// separator.
TEST(LoggerStatus, DisplayTexts) {
    LoggerStatus s = tenSecondRecord(0, 1200);
    s.model.model = 3;
    s.operationState = OperationState::Recording;
    s.batteryVoltage = 3.04;
    s.reservedInterval = 5;
    s.reservedIntervalUnit = IntervalUnit::Minutes;
    s.recordModeSetting = RecordMode::Loop;
    EXPECT_EQ(s.recordIntervalText(), QStringLiteral("10秒"));
    EXPECT_EQ(s.reservedIntervalText(), QStringLiteral("5分"));
    EXPECT_EQ(s.recordedDataIntervalText(), QString());
    EXPECT_EQ(s.recordCountText(), QStringLiteral("1200点"));
    EXPECT_EQ(s.loopCountText(), QStringLiteral("0回"));
    EXPECT_EQ(s.operationStateText(), QStringLiteral("記録中"));
    EXPECT_EQ(s.batteryVoltageText(), QStringLiteral("3.0V"));
    EXPECT_EQ(s.recordModeText(), QStringLiteral("ループ"));
    EXPECT_EQ(s.recordStartText(), QStringLiteral("2024/01/01 00:00:00"));
    EXPECT_EQ(s.firstDataTimeText(), QStringLiteral("2024/01/01 00:00:00"));
    EXPECT_EQ(s.lastDataTimeText(), QStringLiteral("2024/01/01 03:19:50"));
    EXPECT_EQ(s.maximumRecordCountText(), QStringLiteral("(15,000点日時)"));
    EXPECT_EQ(s.reservedStartText(), QStringLiteral("登録無し"));
    s.reservedStart = talix::makeDayNumber(2024, 3, 7, 8, 5, 0);
    EXPECT_EQ(s.reservedStartText(), QStringLiteral("07日 08時05分")); // no clock read
    // Once a clock reading is set, the month is added to the reservation text.
    s.clock = talix::makeDayNumber(2024, 2, 20, 13, 0, 0);
    EXPECT_EQ(s.reservedStartText(), QStringLiteral("03月07日 08時05分"));
    {
        // English wording gives the weekday, day, month and time; 7 March 2024 is a Thursday.
        const talix::Texts::WordingScope english(talix::Wording::English);
        EXPECT_EQ(s.reservedStartText(), QStringLiteral("Thu 07 Mar 08:05"));
    }
    // A registered reservation replaces the recording text.
    s.reservationState = ReservationState::Registered;
    EXPECT_EQ(s.operationStateText(), QStringLiteral("予約登録中"));

    // A default status has no start date, no count and no states, so those texts fall back to "no
    // record", the bare unit and empty strings.
    LoggerStatus empty;
    EXPECT_EQ(empty.recordStartText(), QStringLiteral("記録無し"));
    EXPECT_EQ(empty.recordCountText(), QStringLiteral("点"));
    EXPECT_EQ(empty.recordIntervalText(), QString());
    EXPECT_EQ(empty.operationStateText(), QString());
}

// Mode 1 converts the stored Celsius value for display, so 35 ℃ shows as 95 ℉, and Off shows OFF.
// Reading the text fills an empty value with 0 in the current unit and stores it back as Celsius,
// which in mode 1 is fahrenheitToCelsius(0). A value of -2.5 is shown rounded away from zero as -3
// but is stored unchanged.
TEST(LoggerStatus, AlarmTextsFollowTheTemperatureUnit) {
    const struct {
        int mode;
        std::optional<AlarmState> status;
        std::optional<double> celsius;
        const char* text;
        std::optional<double> storedAfter;
    } cases[] = {
        {0, AlarmState::On, 35.0, "35℃", 35.0},
        {1, AlarmState::On, 35.0, "95ﾟＦ", 35.0},
        {0, AlarmState::Off, 35.0, "ＯＦＦ", 35.0},
        {0, AlarmState::On, std::nullopt, "0℃", 0.0},
        {1, AlarmState::On, std::nullopt, "0ﾟＦ", talix::fahrenheitToCelsius(0)},
        {0, AlarmState::On, -2.5, "-3℃", -2.5},
    };
    for (const auto& c : cases) {
        setTempMode(c.mode);
        LoggerStatus s;
        s.alarmUpperState = c.status;
        s.alarmUpperCelsius = c.celsius;
        EXPECT_EQ(s.alarmUpperText(), QString::fromUtf8(c.text)) << c.text;
        EXPECT_EQ(s.alarmUpperCelsius, c.storedAfter) << c.text;
    }
    setTempMode(0);
    LoggerStatus s;
    // The Fahrenheit setter stores (50 − 32) × 5/9 = 10 in Celsius.
    s.setAlarmLowerFahrenheit(50);
    EXPECT_DOUBLE_EQ(*s.alarmLowerCelsius, 10.0);
    s.setAlarmLowerFahrenheit(33); // not made a whole number
    EXPECT_NEAR(*s.alarmLowerCelsius, 0.5555555555555556, 1e-15);
}

// Index 3 checks channel 1, and each limit includes its own value after rounding. The upper limit
// 29.5 becomes 30, marking 30.0 but not 29.99, and the lower limit 10 marks 10.0 but not 10.01.
TEST(LoggerStatus, AlarmCheckMarksTheTemperatureChannelOnlyWhenSwitchedOn) {
    setTempMode(0);
    LoggerStatus s;
    s.model.model = 3;
    s.alarmUpperCelsius = 29.5; // a limit of 30 after rounding
    s.alarmLowerCelsius = 10;
    talix::DataSet data;
    talix::Channel t;
    t.kind.setNumber(11);
    for (double v : {30.0, 29.99, 10.0, 10.01})
        t.append(v);
    data.addChannel(std::move(t));

    s.checkAlarms(data); // both switched off
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(data.channel(1).alarm(i));

    // Only states set to On enable marking; the empty states above counted as off.
    s.alarmUpperState = AlarmState::On;
    s.alarmLowerState = AlarmState::On;
    s.checkAlarms(data);
    EXPECT_TRUE(data.channel(1).alarmUpper(1));
    EXPECT_FALSE(data.channel(1).alarm(2));
    EXPECT_TRUE(data.channel(1).alarmLower(3));
    EXPECT_FALSE(data.channel(1).alarm(4));

    LoggerStatus voltage = s;
    voltage.model.model = 0; // no alarm channel: nothing happens
    talix::DataSet empty;
    // An index without an alarm channel must leave the empty data set alone; the test passes as
    // long as this call does not fail.
    voltage.checkAlarms(empty);
}

// deepCopy leaves operatingTime null and gives the copy its own strings, including the nested
// model name.
TEST(LoggerStatus, DeepCopyIsIndependent) {
    LoggerStatus s;
    s.recognitionName = QStringLiteral("A1");
    s.model.otherModelName = QStringLiteral("X");
    LoggerStatus copy = s.deepCopy();
    EXPECT_EQ(copy.operatingTime, nullptr);
    copy.recognitionName = QStringLiteral("B2");
    copy.model.otherModelName = QStringLiteral("Y");
    EXPECT_EQ(s.recognitionName, QStringLiteral("A1"));
    EXPECT_EQ(s.model.otherModelName, QStringLiteral("X"));
}

// Origin 0 builds the downloaded-data caption from the recognition name and the first time entry;
// origin 2 builds the file caption from others, in quotes.
TEST(LoggerStatus, CaptionByOrigin) {
    talix::DataSet data;
    auto status = std::make_shared<LoggerStatus>();
    status->recognitionName = QStringLiteral("A1");
    status->others = QStringLiteral("A1_240101_000000.csv");
    data.setStatus(status);
    data.times.append(talix::makeDayNumber(2024, 1, 1, 9, 5, 3));
    data.setOrigin(0);
    EXPECT_EQ(talix::dataFormCaption(data),
              QStringLiteral("ダウンロードデータ - 認識名称:A1 先頭記録日時:2024/01/01 09:05:03"));
    data.setOrigin(2);
    EXPECT_EQ(talix::dataFormCaption(data), QStringLiteral("ファイルデータ - \"A1_240101_000000.csv\""));
}
