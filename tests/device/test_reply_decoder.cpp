/*
 * Tests the reply field helpers and parseReply, which takes a command code, the raw reply, a work
 * status record to fill and a probe record. Most cases build the reply as the code, a space, the
 * data and a carriage return, then compare parseReply's result with the expected acceptance and
 * check fields of the work record. The probe's model index picks the model-dependent rules, such
 * as whether alarm replies decode and how many bytes a record takes. A model reply also writes the
 * probe.
 */
#include "core/day_time.h"
#include "device/reply_decoder.h"
#include "device/reply_field.h"
#include "model/logger_status.h"
#include "model/model_descriptors.h"

#include "support/qt_print_to.h"

#include <gtest/gtest.h>

#include <functional>

using namespace talix;

// replyDataField trims the reply and takes the piece after the first space, up to the next space.
// The carriage return stays in that piece, and a reply with no space yields the whole trimmed
// reply.
TEST(ReplyField, DataFieldIsTheSecondSpaceSeparatedPiece) {
    const struct {
        const char* reply;
        const char* data;
    } cases[] = {
        {"02 180B050D0709\r", "180B050D0709\r"},
        {"  02 180B050D0709\r  ", "180B050D0709\r"},
        {"00\r", "00\r"},          // no space: the whole trimmed reply
        {"02  1234\r", ""},        // two spaces: the second piece is empty
        {"21 A,B C\r", "A,B"},     // pieces after the second are dropped
        {"\xFF#~02 0A\r", "0A\r"}, // line noise before the echo
    };
    for (const auto& c : cases)
        EXPECT_EQ(replyDataField(QString::fromLatin1(c.reply)), QLatin1String(c.data));
}

// hexField reads the 1-based, inclusive range from first to last, so (3, 4) of 180B is 0B. A range
// running onto the CR is cut there. It gives nothing when no digit is left, a character is not
// hex, or the range starts past the end.
TEST(ReplyField, HexFieldsIgnoreATrailingCarriageReturnOnly) {
    EXPECT_EQ(hexField(u"180B\r", 3, 4), 0x0Bu);
    EXPECT_EQ(hexField(u"FFFF\r", 1, 4), 65535u);
    EXPECT_EQ(hexField(u"0A\r", 1, 4), 0x0Au);        // the field runs into the CR
    EXPECT_EQ(hexField(u"0A\r", 3, 4), std::nullopt); // nothing but the CR
    EXPECT_EQ(hexField(u"0G", 1, 2), std::nullopt);
    EXPECT_EQ(hexField(u"0A", 5, 6), std::nullopt);
    // Only one trailing CR is ignored, so text after an inner CR fails. Eight digits fill 32 bits
    // and a ninth is rejected.
    EXPECT_EQ(hexNumber(u"1\rERR\r"), std::nullopt);
    EXPECT_EQ(hexNumber(u"FFFFFFFF\r"), 0xFFFFFFFFu);
    EXPECT_EQ(hexNumber(u"123456789"), std::nullopt);
}

namespace {

// The code and data make the reply, accepted is parseReply's expected return, check inspects the
// work record afterwards, and probeModel is the probe's model index, 0 unless a case sets it.
struct DecodeCase {
    const char* name;
    const char* code;
    const char* data; // sent as "<code> <data>\r"
    bool accepted;
    std::function<void(const LoggerStatus&)> check;
    int probeModel = 0;
};

LoggerStatus probeOfModel(int model) {
    LoggerStatus probe;
    probe.model.model = model;
    return probe;
}

} // namespace

TEST(ReplyDecoder, DecodersAndTheirRangeChecks) {
    // The clock and start data 18 0B 05 0D 07 09 are hex for 24, 11, 5, 13, 7 and 9, the fields
    // makeDayNumber gets here with a two-digit year. Month 0D (13) and second 3C (60) are
    // rejected, while day 31 of a 30-day month carries into the next month.
    const double nov5 = makeDayNumber(2024, 11, 5, 13, 7, 9);
    // The memory pointer is a byte count divided by the probe model's record size. EA60 is 60000,
    // or 30000 two-byte records under model 0. EA63 is 60003, which model 3 divides by four to
    // 15000, dropping the remainder.
    const DecodeCase cases[] = {
        {"clock", "02", "180B050D0709", true, [&](auto& s) { EXPECT_EQ(s.clock, nov5); }},
        {"clock month 13", "02", "180D050D0709", false, [](auto& s) { EXPECT_FALSE(s.clock); }},
        {"clock second 60", "02", "180B050D073C", false, [](auto& s) { EXPECT_FALSE(s.clock); }},
        {"clock day 31 of November carries", "02", "180B1F000000", true,
         [](auto& s) { EXPECT_EQ(s.clock, makeDayNumber(2024, 12, 1)); }},
        {"clock short", "02", "180B05", false, [](auto& s) { EXPECT_FALSE(s.clock); }},
        {"start", "13", "180B050D0709", true, [&](auto& s) { EXPECT_EQ(s.recordStart, nov5); }},
        {"start of a thermocouple model is one second earlier", "13", "180B050D0709", true,
         [&](auto& s) { EXPECT_NEAR(*s.recordStart, nov5 - kOneSecond, 1e-9); }, 5},
        {"interval minutes", "12", "01F0", true,
         [](auto& s) {
             // The first interval byte picks the unit, 01 minutes and 00 seconds, and the second
             // is the count: F0 is 240 and 0A is 10. A count of zero is rejected.
             EXPECT_EQ(s.recordIntervalUnit, IntervalUnit::Minutes);
             EXPECT_EQ(s.recordInterval, 240);
         }},
        {"interval seconds", "12", "000A", true,
         [](auto& s) {
             EXPECT_EQ(s.recordIntervalUnit, IntervalUnit::Seconds);
             EXPECT_EQ(s.recordInterval, 10);
         }},
        {"interval zero", "12", "0100", false, [](auto& s) { EXPECT_FALSE(s.recordInterval); }},
        {"reservation", "15", "110830010A", true,
         [](auto& s) {
             // Day, hour and minute come from the first three bytes: 11, 08 and 30 are 17, 8 and
             // 48. Then 01 gives minutes and 0A a count of 10. A day of 00 is rejected.
             EXPECT_EQ(s.reservedStart, makeDayNumber(1999, 12, 17, 8, 48));
             EXPECT_EQ(s.reservedIntervalUnit, IntervalUnit::Minutes);
             EXPECT_EQ(s.reservedInterval, 10);
         }},
        {"reservation day 0", "15", "000830010A", false, [](auto& s) { EXPECT_FALSE(s.reservedStart); }},
        {"memory pointer in bytes, two a record", "23", "EA60", true,
         [](auto& s) { EXPECT_EQ(s.memoryPointer, 30000); }},
        {"memory pointer, four bytes a record", "23", "EA63", true,
         [](auto& s) { EXPECT_EQ(s.memoryPointer, 15000); }, 3},
        {"flags 05", "42", "05", true,
         [](auto& s) {
             EXPECT_EQ(s.operationState, OperationState::Recording);
             EXPECT_EQ(s.reservationState, ReservationState::Registered);
             EXPECT_EQ(s.batteryState, BatteryState::Normal);
             EXPECT_EQ(s.recordingEndState, RecordingEndState::NoAbnormality);
         }},
        {"flags 1C", "42", "1C", true,
         [](auto& s) {
             EXPECT_EQ(s.operationState, OperationState::Stopped);
             EXPECT_EQ(s.reservationState, ReservationState::Registered);
             EXPECT_EQ(s.batteryState, BatteryState::Low);
             EXPECT_EQ(s.recordingEndState, RecordingEndState::EndedByLowBattery);
         }},
        {"flags 03", "42", "03", false, [](auto& s) { EXPECT_FALSE(s.reservationState); }},
        {"loop 0103", "44", "0103", true,
         [](auto& s) {
             // A count above 4 is still accepted but stored as 0, and one-time recording stores 0
             // whatever the second byte holds.
             EXPECT_EQ(s.recordedMode, RecordMode::Loop);
             EXPECT_EQ(s.loopCount, 3);
         }},
        {"loop count above 4", "44", "0105", true, [](auto& s) { EXPECT_EQ(s.loopCount, 0); }},
        {"one-time", "44", "0003", true,
         [](auto& s) {
             EXPECT_EQ(s.recordedMode, RecordMode::OneTime);
             EXPECT_EQ(s.loopCount, 0);
         }},
        {"battery 722", "45", "02D2", true, [](auto& s) { EXPECT_EQ(s.batteryVoltage, 2.3); }},
        {"battery 1023", "45", "03FF", true, [](auto& s) { EXPECT_EQ(s.batteryVoltage, 3.2); }},
        {"name", "47", "41424344", true,
         [](auto& s) { EXPECT_EQ(s.recognitionName, QStringLiteral("ABCD")); }},
        {"name with NUL", "47", "41420000", false, [](auto& s) { EXPECT_FALSE(s.recognitionName); }},
        {"downloaded", "49", "01", true,
         [](auto& s) { EXPECT_EQ(s.downloadState, DownloadState::Downloaded); }},
        {"not downloaded", "49", "00", true,
         [](auto& s) { EXPECT_EQ(s.downloadState, DownloadState::NotDownloaded); }},
        {"loop setting", "50", "01", true, [](auto& s) { EXPECT_EQ(s.recordModeSetting, RecordMode::Loop); }},
        {"one-time setting", "50", "xx", true,
         [](auto& s) { EXPECT_EQ(s.recordModeSetting, RecordMode::OneTime); }},
        {"usage mode with case", "61", "1", true,
         [](auto& s) { EXPECT_EQ(s.usageMode, UsageMode::WithPowerCase); }},
        {"usage mode alone", "61", "0", true, [](auto& s) { EXPECT_EQ(s.usageMode, UsageMode::Alone); }},
        {"recorded usage mode", "62", "2", true,
         [](auto& s) { EXPECT_EQ(s.recordedUsageMode, UsageMode::WithPowerCase); }},
        {"upper alarm on at count 0", "1A", "8000", true,
         [](auto& s) {
             // With probe model 3, 8000 turns the upper alarm on at -41. 0000 turns it off and
             // leaves the record's own 35. Under the default probe model 0 the same 8000 is
             // rejected and the state stays Off.
             EXPECT_EQ(s.alarmUpperState, AlarmState::On);
             EXPECT_EQ(s.alarmUpperCelsius, -41);
         },
         3},
        {"upper alarm 0000 keeps the value", "1A", "0000", true,
         [](auto& s) {
             EXPECT_EQ(s.alarmUpperState, AlarmState::Off);
             EXPECT_EQ(s.alarmUpperCelsius, 35);
         },
         3},
        {"upper alarm of a model without one", "1A", "8000", false,
         [](auto& s) { EXPECT_EQ(s.alarmUpperState, AlarmState::Off); }},
        {"lower alarm", "1B", "9D24", true,
         [](auto& s) {
             EXPECT_EQ(s.alarmLowerState, AlarmState::On);
             EXPECT_EQ(s.alarmLowerCelsius, 35);
         },
         3},
        {"setting replies have no decoder", "01", "", false, [](auto&) {}},
        {"block replies have no decoder", "21", "0001,0002", false, [](auto&) {}},
    };
    // Each case gets a fresh work record, so a check sees only what that reply set. Code 01 with
    // empty data and the block reply have no decoder and are rejected.
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoggerStatus work;
        LoggerStatus probe = probeOfModel(c.probeModel);
        const QString reply =
            QLatin1String(c.code) + QLatin1Char(' ') + QLatin1String(c.data) + QLatin1Char('\r');
        EXPECT_EQ(parseReply(QLatin1String(c.code), reply, work, probe), c.accepted);
        c.check(work);
    }
}

// An accepted model reply copies the work record into the probe before the version is stored, so
// the probe gets the new model index but no version. A rejected reply leaves the default probe's
// model index 3 untouched.
TEST(ReplyDecoder, ModelReplyGivesModelVersionAndTheProbeCopy) {
    const struct {
        const char* reply;
        bool accepted;
        std::optional<double> version;
    } cases[] = {
        {"00 MT710-V-3012\r", true, 1.02},
        {"00 MT710-V-301A\r", true, 1.10},
        {"00 MT820-TH12\r", false, std::nullopt}, // not a name the application knows
        {"00\r", false, std::nullopt},            // no data: the whole reply is no model name
        {"TimeOut", false, std::nullopt},
        {"ComPortError", false, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        LoggerStatus work;
        LoggerStatus probe;
        EXPECT_EQ(parseReply("00", QString::fromLatin1(c.reply), work, probe), c.accepted);
        EXPECT_EQ(work.versionNumber, c.version);
        if (c.accepted) {
            EXPECT_EQ(work.model.model, 0);
            EXPECT_EQ(probe.model.model, 0);
            EXPECT_FALSE(probe.versionNumber); // taken before the version is stored
        } else {
            EXPECT_EQ(probe.model.model, 3);
        }
    }
}

// Models with no reported name cannot be picked by a model reply and are skipped. Every other
// name, followed by the version digits 12, must give its own index and version 1.02, and at least
// one must exist.
TEST(ReplyDecoder, EveryReportedModelNameGivesItsModelIndex) {
    const std::span<const ModelDescriptor> models = modelDescriptors();
    int reported = 0;
    for (std::size_t index = 0; index < models.size(); ++index) {
        if (models[index].reportedName == nullptr) continue;
        ++reported;
        SCOPED_TRACE(models[index].reportedName);
        LoggerStatus work;
        LoggerStatus probe;
        const QString reply =
            QStringLiteral("00 ") + QLatin1String(models[index].reportedName) + QStringLiteral("12\r");
        ASSERT_TRUE(parseReply("00", reply, work, probe));
        EXPECT_EQ(work.model.model, static_cast<int>(index));
        EXPECT_EQ(work.versionNumber, 1.02);
    }
    EXPECT_GE(reported, 1);
}

// An ERR after the echo rejects the reply even when a data field precedes it. The work record
// keeps its clock of 1.0 and its Off upper alarm.
TEST(ReplyDecoder, AnErrorReplyIsRejectedWithoutTouchingTheRecord) {
    LoggerStatus work;
    LoggerStatus probe = probeOfModel(3);
    work.clock = 1.0;
    EXPECT_FALSE(parseReply("02", "02\rERR\r", work, probe));
    EXPECT_EQ(work.clock, 1.0);
    EXPECT_FALSE(parseReply("1A", "1A 8000\rERR\r", work, probe));
    EXPECT_EQ(work.alarmUpperState, AlarmState::Off);
}

// The data field is read as 32-bit hex and taken as signed, so FFFFFFFF is -1. A bad digit or an
// empty field gives nothing.
TEST(ReplyDecoder, RealTimeValueIsTheDataFieldInHex) {
    EXPECT_EQ(realTimeValue("31 7FFF\r"), 0x7FFF);
    EXPECT_EQ(realTimeValue("31 FFFFFFFF\r"), -1);
    EXPECT_EQ(realTimeValue("31 12G4\r"), std::nullopt);
    EXPECT_EQ(realTimeValue("31 \r"), std::nullopt);
}
