/*
 * Checks how command lines and their parameters are built, and how the job recipes fill a
 * Transaction, mostly from tables of inputs and the exact wire text expected for each. The
 * parameter helpers turn numbers, dates, names and alarm temperatures into fixed-width upper-case
 * hex. The recognition name is also read back through parseReply with code "47", to show that both
 * directions agree. Download blocks and the status, setup and sample recipes are checked by the
 * codes they append, in order.
 */
#include "core/day_time.h"
#include "device/command_line_builder.h"
#include "device/download_records.h"
#include "device/job_recipe.h"
#include "device/reply_decoder.h"
#include "device/transaction.h"
#include "model/logger_status.h"

#include "support/qt_print_to.h"
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

using namespace talix;

// Every line keeps the space after the two-character code and ends in a carriage return, even when
// the parameter is empty.
TEST(CommandLine, LineIsCodeSpaceParameterCarriageReturn) {
    EXPECT_EQ(buildCommandLine("02", ""), QStringLiteral("02 \r"));
    EXPECT_EQ(buildCommandLine("48", "01"), QStringLiteral("48 01\r"));
    EXPECT_EQ(buildCommandLine("21", "03E907D0").toLatin1(), QByteArray("21 03E907D0\r"));
}

// A value wider than its field keeps only its low digits: 256 at width 2 gives "00", and 0x12345
// at width 4 gives "2345". A value of -1 fills the field with F.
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
        EXPECT_EQ(hexDigits(c.value, c.width), QLatin1String(c.text)) << c.value;
}

// The year goes out as its last two digits, so 2024 becomes 24 = 0x18, then month 11 = 0B, day 05,
// hour 13 = 0D, minute 07 and second 09. For 2099 the year is 99 = 0x63.
TEST(CommandLine, ClockParameterIsTwoDigitYearAndFiveFields) {
    EXPECT_EQ(clockParameter(makeDayNumber(2024, 11, 5, 13, 7, 9)), QStringLiteral("180B050D0709"));
    EXPECT_EQ(clockParameter(makeDayNumber(2099, 12, 31, 23, 59, 59)), QStringLiteral("630C1F173B3B"));
}

TEST(CommandLine, SettingParameters) {
    LoggerStatus request;
    request.recordIntervalUnit = IntervalUnit::Minutes;
    request.recordInterval = 240;
    // One unit byte is followed by one value byte: 240 minutes gives 01 then F0, and 10 seconds
    // gives 00 then 0A.
    EXPECT_EQ(intervalParameter(request), QStringLiteral("01F0"));
    request.recordIntervalUnit = IntervalUnit::Seconds;
    request.recordInterval = 10;
    EXPECT_EQ(intervalParameter(request), QStringLiteral("000A"));

    request.reservedStart = makeDayNumber(2024, 3, 17, 8, 45);
    // Only the day, hour and minute of the reserved start are sent (17 = 0x11, 08, 45 = 0x2D); the
    // year and month do not appear.
    EXPECT_EQ(reservationParameter(request), QStringLiteral("11082D"));

    request.recordModeSetting = RecordMode::Loop;
    EXPECT_EQ(recordModeParameter(request), QStringLiteral("01"));
    request.recordModeSetting = RecordMode::OneTime;
    EXPECT_EQ(recordModeParameter(request), QStringLiteral("00"));

    request.usageMode = UsageMode::WithPowerCase;
    EXPECT_EQ(talixModeParameter(request), QStringLiteral("01"));
    request.usageMode = UsageMode::Alone;
    EXPECT_EQ(talixModeParameter(request), QStringLiteral("00"));
}

// The name travels as four code page 932 bytes, both ways: what is sent comes
// back from "47" as the same text.
TEST(CommandLine, RecognitionNameIsFourCodePageBytesBothWays) {
    // A name shorter than four bytes is padded with spaces (0x20), and a longer one is cut to
    // four. A character with no single-byte code, such as full-width ア, becomes a space.
    const struct {
        const char16_t* name;
        const char* wire;
        const char16_t* readBack; // what "47" with the wire field gives
    } cases[] = {
        {u"AB", "41422020", u"AB  "},
        {u"ABCDEF", "41424344", u"ABCD"},
        {u"", "20202020", u"    "},
        {u"    ", "20202020", u"    "},
        {u"ｱｲｳｴ", "B1B2B3B4", u"ｱｲｳｴ"}, // half-width katakana: one byte each
        {u"ﾃｽﾄ1", "C3BDC431", u"ﾃｽﾄ1"},
        {u"A/B", "412F4220", u"A/B "}, // the dialog refuses it; the wire
                                       // keeps it
        {u"Aア", "41202020", u"A   "}, // no single byte: never sent as its code unit
    };
    // Each name is checked in both directions: it is built into the wire field, then wrapped as a
    // "47" reply and parsed. A change to either direction alone shows up as a mismatch.
    for (const auto& c : cases) {
        const QString name = QString::fromUtf16(c.name);
        EXPECT_EQ(recoNameParameter(name), QLatin1String(c.wire)) << name.toStdString();
        LoggerStatus work;
        LoggerStatus probe;
        ASSERT_TRUE(parseReply(QStringLiteral("47"), QStringLiteral("47 %1\r").arg(QLatin1String(c.wire)),
                               work, probe));
        EXPECT_EQ(work.recognitionName, QString::fromUtf16(c.readBack)) << c.wire;
    }
}

TEST(CommandLine, RecognitionNameReadBackInTheCodePage) {
    const struct {
        const char* wire;
        // When no value is given, the reply must be refused, and recognitionName must then hold no
        // value either.
        std::optional<QString> name;
    } cases[] = {
        {"B1B2B3B4", QStringLiteral("ｱｲｳｴ")}, // not the Latin-1 letters ±²³´
        {"82A082A2", QStringLiteral("あい")}, // two double-byte characters written by another program
        {"41428220", std::nullopt},           // a lead byte without its trail byte
        {"41420000", std::nullopt},           // a NUL byte
    };
    // The result of parseReply separates accepted from refused: a lead byte at the end of the
    // field with no trail byte, or a NUL byte, refuses the whole field.
    for (const auto& c : cases) {
        LoggerStatus work;
        LoggerStatus probe;
        const bool accepted = parseReply(QStringLiteral("47"),
                                         QStringLiteral("47 %1\r").arg(QLatin1String(c.wire)), work, probe);
        EXPECT_EQ(accepted, c.name.has_value()) << c.wire;
        EXPECT_EQ(work.recognitionName, c.name) << c.wire;
    }
}

TEST(CommandLine, AlarmParameterIsTheSensorCountWithTheOnBit) {
    // 35 degrees C is count 7460.42..., rounded 7460 = 0x1D24.
    EXPECT_EQ(alarmParameter(35, AlarmState::Off), QStringLiteral("1D24"));
    // The on state sets the top bit over the count, turning 0x1D24 into 0x9D24.
    EXPECT_EQ(alarmParameter(35, AlarmState::On), QStringLiteral("9D24"));
    // The lowest temperature of the sensor, count 0.
    EXPECT_EQ(alarmParameter(-39.6 - 2e-8 * 7000.0 * 7000.0, AlarmState::On), QStringLiteral("8000"));
}

// Each block line is "21 " followed by the first and last point as four hex digits, counted from
// 1. For example, 1001 points give 0001..03E8, then 03E9..03E9.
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
        Transaction t;
        addDownloadBlocks(t, c.points);
        QStringList lines;
        // count() is the last index, not the size, so the loop includes it. With 0 points, nothing
        // is collected only if an empty transaction reports -1.
        for (int i = 0; i <= t.count(); ++i)
            lines << t.item(i).line;
        EXPECT_EQ(lines, c.lines) << c.points;
    }
    Transaction full;
    addDownloadBlocks(full, 30000);
    EXPECT_EQ(full.count(), 29);
    // 30000 points make blocks 0 to 29, and the last covers points 29001 = 0x7149 to 30000 =
    // 0x7530.
    EXPECT_EQ(full.item(29).line, QStringLiteral("21 71497530\r"));
}

namespace {

// Gathers the code of each item from index 0 up to and including count(), so a recipe can be
// compared as an ordered list of codes.
QStringList codes(const Transaction& t) {
    QStringList codes;
    for (int i = 0; i <= t.count(); ++i)
        codes << t.item(i).code;
    return codes;
}

// Only the model number is set, so each recipe below sees nothing else to vary on.
LoggerStatus probeOfModel(int model) {
    LoggerStatus probe;
    probe.model.model = model;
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
        Transaction t;
        addStatusRead(t, probeOfModel(c.model));
        // Every model gets the common reads in this order, and the model only appends codes after
        // them.
        EXPECT_EQ(codes(t), common + c.extra) << c.model;
    }
}

TEST(JobRecipe, RecordingSetupSendsUsageModeOnlyWhenChosenAndAlarmsOnlyWhenTheModelHasThem) {
    const double now = makeDayNumber(2024, 11, 5, 13, 7, 9);
    LoggerStatus request = probeOfModel(0);
    request.recognitionName = QStringLiteral("AB");
    request.usageMode = UsageMode::NotSet;
    Transaction notChosen;
    addRecordingSetup(notChosen, request, probeOfModel(0), now);
    // With usage mode NotSet, the setup begins with the name and sends no "60".
    EXPECT_EQ(codes(notChosen), QStringList({"46", "43", "01"}));
    EXPECT_EQ(notChosen.item(0).line, QStringLiteral("46 41422020\r"));
    // The clock line carries the now that was passed in, the same instant as in the
    // clock-parameter test.
    EXPECT_EQ(notChosen.item(2).line, QStringLiteral("01 180B050D0709\r"));

    request.usageMode = UsageMode::WithPowerCase;
    Transaction withCase;
    addRecordingSetup(withCase, request, probeOfModel(0), now);
    EXPECT_EQ(codes(withCase), QStringList({"60", "46", "43", "01"}));
    EXPECT_EQ(withCase.item(0).line, QStringLiteral("60 01\r"));

    LoggerStatus thermo = probeOfModel(3);
    thermo.usageMode = UsageMode::WithPowerCase; // a model without usage mode never sends "60"
    Transaction alarms;
    addRecordingSetup(alarms, thermo, probeOfModel(3), now);
    // Model 3 appends the alarm settings "18" and "19" after the clock line.
    EXPECT_EQ(codes(alarms), QStringList({"46", "43", "01", "18", "19"}));
}

// Model 0 asks only for "31", while model 3 adds "32" after it.
TEST(JobRecipe, RealTimeSampleAsksTheSecondValueOfFourByteModels) {
    Transaction voltage;
    addRealTimeSample(voltage, probeOfModel(0));
    EXPECT_EQ(codes(voltage), QStringList({"31"}));
    Transaction humidity;
    addRealTimeSample(humidity, probeOfModel(3));
    EXPECT_EQ(codes(humidity), QStringList({"31", "32"}));
}
