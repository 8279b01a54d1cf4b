#include "core/day_time.h"
#include "device/command_line_builder.h"
#include "device/command_parameter.h"
#include "device/download_records.h"
#include "device/job_recipe.h"
#include "model/hard_status.h"

#include "qt_printers.h"
#include <QStringList>

#include <gtest/gtest.h>

using namespace talix;

TEST(CommandLine, LineIsCodeSpaceParameterCarriageReturn) {
    EXPECT_EQ(BuildCommandLine("02", ""), QStringLiteral("02 \r"));
    EXPECT_EQ(BuildCommandLine("48", "01"), QStringLiteral("48 01\r"));
    EXPECT_EQ(BuildCommandLine("21", "03E907D0").toLatin1(), QByteArray("21 03E907D0\r"));
}

TEST(CommandLine, HexFieldsPadAndKeepTheLastDigits) {
    const struct {
        long long value;
        int width;
        const char* text;
    } cases[] = {
        {0, 2, "00"},      {10, 2, "0A"},        {255, 2, "FF"},  {256, 2, "00"}, {0x1234, 2, "34"},
        {1001, 4, "03E9"}, {0x12345, 4, "2345"}, {-1, 4, "FFFF"}, {-1, 2, "FF"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexDigits(c.value, c.width), QLatin1String(c.text)) << c.value;
}

TEST(CommandLine, ClockParameterIsTwoDigitYearAndFiveFields) {
    EXPECT_EQ(ClockParameter(MakeDayNumber(2024, 11, 5, 13, 7, 9)), QStringLiteral("180B050D0709"));
    EXPECT_EQ(ClockParameter(MakeDayNumber(2099, 12, 31, 23, 59, 59)), QStringLiteral("630C1F173B3B"));
}

TEST(CommandLine, SettingParameters) {
    Class_HardStatus request;
    request.HARDSTAT_REC_INTERVAL_UNIT = 1;
    request.HARDSTAT_REC_INTERVAL_VAL = 240;
    EXPECT_EQ(IntervalParameter(request), QStringLiteral("01F0"));
    request.HARDSTAT_REC_INTERVAL_UNIT = 0;
    request.HARDSTAT_REC_INTERVAL_VAL = 10;
    EXPECT_EQ(IntervalParameter(request), QStringLiteral("000A"));

    request.HARDSTAT_RESERVE_REC_START_DATE = MakeDayNumber(2024, 3, 17, 8, 45);
    EXPECT_EQ(ReservationParameter(request), QStringLiteral("11082D"));

    request.HARDSTAT_REC_MODE_NOW_SETTING = 14;
    EXPECT_EQ(RecModeParameter(request), QStringLiteral("01"));
    request.HARDSTAT_REC_MODE_NOW_SETTING = 13;
    EXPECT_EQ(RecModeParameter(request), QStringLiteral("00"));

    request.TalixMode_Now = 1;
    EXPECT_EQ(TalixModeParameter(request), QStringLiteral("01"));
    request.TalixMode_Now = 2;
    EXPECT_EQ(TalixModeParameter(request), QStringLiteral("00"));
}

TEST(CommandLine, RecognitionNameIsPaddedAndCutToFourCharacters) {
    EXPECT_EQ(RecoNameParameter("AB"), QStringLiteral("41422020"));
    EXPECT_EQ(RecoNameParameter("ABCDEF"), QStringLiteral("41424344"));
    EXPECT_EQ(RecoNameParameter(""), QStringLiteral("20202020"));
}

TEST(CommandLine, AlarmParameterIsTheSensorCountWithTheOnBit) {
    // 35 degrees C is count 7460.42..., rounded 7460 = 0x1D24.
    EXPECT_EQ(AlarmParameter(35, 3), QStringLiteral("1D24"));
    EXPECT_EQ(AlarmParameter(35, 2), QStringLiteral("9D24"));
    // The lowest temperature of the sensor, count 0.
    EXPECT_EQ(AlarmParameter(-39.6 - 2e-8 * 7000.0 * 7000.0, 2), QStringLiteral("8000"));
}

TEST(DownloadBlocks, ThousandPointsABlockTheLastOneShorter) {
    const struct {
        int points;
        QStringList lines;
    } cases[] = {
        {0, {}},
        {1, {"21 00010001\r"}},
        {1000, {"21 000103E8\r"}},
        {1001, {"21 000103E8\r", "21 03E903E9\r"}},
        {2500, {"21 000103E8\r", "21 03E907D0\r", "21 07D109C4\r"}},
    };
    for (const auto& c : cases) {
        Class_CommandParameter t;
        AddDownloadBlocks(t, c.points);
        QStringList lines;
        for (int i = 0; i <= t.Count(); ++i)
            lines << t.Items(i).OutCommand_STR;
        EXPECT_EQ(lines, c.lines) << c.points;
    }
    Class_CommandParameter full;
    AddDownloadBlocks(full, 30000);
    EXPECT_EQ(full.Count(), 29);
    EXPECT_EQ(full.Items(29).OutCommand_STR, QStringLiteral("21 71497530\r"));
}

namespace {

QStringList Codes(const Class_CommandParameter& t) {
    QStringList codes;
    for (int i = 0; i <= t.Count(); ++i)
        codes << t.Items(i).OutComNumber;
    return codes;
}

Class_HardStatus ProbeOfModel(int model) {
    Class_HardStatus probe;
    probe.HARDSTAT_MODEL.Model = model;
    return probe;
}

} // namespace

TEST(JobRecipe, StatusReadFollowsTheModel) {
    const QStringList common{"00", "02", "12", "13", "15", "23", "42", "44", "45", "47", "49", "50"};
    const struct {
        int model;
        QStringList extra;
    } cases[] = {
        {0, {"61", "62"}}, // voltage logger with usage mode
        {1, {}},           // 10 V logger: no alarms, no usage mode
        {3, {"1A", "1B"}}, // temperature and humidity: both alarms
        {5, {}},           // thermocouple: no alarms
    };
    for (const auto& c : cases) {
        Class_CommandParameter t;
        AddStatusRead(t, ProbeOfModel(c.model));
        EXPECT_EQ(Codes(t), common + c.extra) << c.model;
    }
}

TEST(JobRecipe, RecordingSetupSendsUsageModeOnlyWhenChosenAndAlarmsOnlyWhenTheModelHasThem) {
    const double now = MakeDayNumber(2024, 11, 5, 13, 7, 9);
    Class_HardStatus request = ProbeOfModel(0);
    request.HARDSTAT_RECOGNITION_NAME = QStringLiteral("AB");
    request.TalixMode_Now = 0;
    Class_CommandParameter notChosen;
    AddRecordingSetup(notChosen, request, ProbeOfModel(0), now);
    EXPECT_EQ(Codes(notChosen), QStringList({"46", "43", "01"}));
    EXPECT_EQ(notChosen.Items(0).OutCommand_STR, QStringLiteral("46 41422020\r"));
    EXPECT_EQ(notChosen.Items(2).OutCommand_STR, QStringLiteral("01 180B050D0709\r"));

    request.TalixMode_Now = 1;
    Class_CommandParameter withCase;
    AddRecordingSetup(withCase, request, ProbeOfModel(0), now);
    EXPECT_EQ(Codes(withCase), QStringList({"60", "46", "43", "01"}));
    EXPECT_EQ(withCase.Items(0).OutCommand_STR, QStringLiteral("60 01\r"));

    Class_HardStatus thermo = ProbeOfModel(3);
    thermo.TalixMode_Now = 1; // a model without usage mode never sends "60"
    Class_CommandParameter alarms;
    AddRecordingSetup(alarms, thermo, ProbeOfModel(3), now);
    EXPECT_EQ(Codes(alarms), QStringList({"46", "43", "01", "18", "19"}));
}

TEST(JobRecipe, RealTimeSampleAsksTheSecondValueOfFourByteModels) {
    Class_CommandParameter voltage;
    AddRealTimeSample(voltage, ProbeOfModel(0));
    EXPECT_EQ(Codes(voltage), QStringList({"31"}));
    Class_CommandParameter humidity;
    AddRealTimeSample(humidity, ProbeOfModel(3));
    EXPECT_EQ(Codes(humidity), QStringList({"31", "32"}));
}
