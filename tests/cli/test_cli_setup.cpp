// The set-up commands in-process against the simulated logger: the exact lines
// each sends after the connection's status read, what stops them before
// anything is set, and a logger that does not take the change.
#include "cli_device_fixture.h"

#include "cli/cli_result.h"

#include "support/qt_print_to.h"

#include <gtest/gtest.h>

#include <limits>

namespace talix::test {

namespace {

// The status read of the ZR-30V, as the connection and the setting jobs send it.
const QStringList kStatusRead{"00 ", "02 ", "12 ", "13 ", "15 ", "23 ", "42 ",
                              "44 ", "45 ", "47 ", "49 ", "50 ", "61 ", "62 "};
// The probe, then the status read.
const QStringList kConnection = QStringList{"00 "} + kStatusRead;
// kNow, 2024/06/11 12:00:30, as the clock setting.
const QString kClockLine = QStringLiteral("01 18060B0C001E");

using Prepare = std::function<void(sim::LoggerState&)>;

// Puts a registered reservation on the simulated logger. Because it is never due, the logger stays
// reserved throughout the run. Used by cancel-reservation and by a start that must be refused.
void reserved(sim::LoggerState& s) {
    s.reservation.registered = true;
    s.reservation.day = 12;
    s.reservation.hour = 8;
    s.reservation.dueLoggerSecond = std::numeric_limits<std::int64_t>::max(); // never due here
}

} // namespace

// Each case gets a new logger. Afterwards it must have received the connection's probe and status
// read and then exactly the case's lines, and stdout must hold the status printout.
TEST_F(CliDeviceTest, SetUpCommandsSendTheirLinesAndPrintTheStatus) {
    struct Case {
        const char* name;
        Prepare prepare; // of a new logger: stopped, nothing recorded, alone, one-time, 10 s
        QStringList words;
        QStringList sent; // after the connection
        QString shown;    // a status line printed after the change
    };
    // A start ends with only the 42 and 13 reads after its interval line. The reserved start and
    // the single set-up commands repeat the whole status read after their change.
    const Case cases[] = {
        {"start with the logger's own settings",
         {},
         {"start", "--demo"},
         {"60 00", "46 20202020", "43 00", kClockLine, "11 000A", "42 ", "13 "},
         "動作状態        記録中"},
        {"start with every setting",
         {},
         {"start", "--demo", "--interval", "5m", "--name", "ENG2", "--loop", "--usage", "case"},
         {"60 01", "46 454E4732", "43 01", kClockLine, "11 0105", "42 ", "13 "},
         "認識名称        ENG2"},
        {"an interval the dialog does not offer starts at 10 of its unit",
         [](sim::LoggerState& s) {
             // Sets an interval the dialog does not offer. The start sends 10 of the same unit
             // instead, and the status shows 10分.
             s.interval = {1, 11};
         },
         {"start", "--demo"},
         {"60 00", "46 20202020", "43 00", kClockLine, "11 010A", "42 ", "13 "},
         "記録間隔        10分"},
        {"start reserved",
         {},
         {"start", "--demo", "--at", "2024/06/11 12:10", "--interval", "1m"},
         QStringList{"60 00", "46 20202020", "43 00", kClockLine, "14 0B0C0A", "16 0101"} + kStatusRead,
         "動作状態        予約登録中"},
        {"set-clock",
         {},
         {"set-clock", "--demo"},
         QStringList{kClockLine} + kStatusRead,
         "動作状態        記録停止中"},
        {"set-name, half-width katakana",
         {},
         {"set-name", "--demo", "ｱB"},
         QStringList{"46 B1422020"} + kStatusRead,
         "認識名称        ｱB  "},
        {"set-mode",
         {},
         {"set-mode", "--demo", "loop"},
         QStringList{"43 01"} + kStatusRead,
         "記録モード      ループ"},
        {"set-interval",
         {},
         {"set-interval", "--demo", "30s"},
         QStringList{"1C 001E"} + kStatusRead,
         "記録間隔        30秒"},
        {"cancel-reservation",
         reserved,
         {"cancel-reservation", "--demo"},
         QStringList{"17 "} + kStatusRead,
         "動作状態        記録停止中"},
        {"set-interval over a recording never downloaded, --discard",
         [](sim::LoggerState& s) {
             // 500 points recorded and never downloaded; --discard lets set-interval go ahead
             // anyway.
             s.memoryPointer = 500;
             s.downloaded = false;
         },
         {"set-interval", "--demo", "--discard", "30s"},
         QStringList{"1C 001E"} + kStatusRead,
         "記録間隔        30秒"},
        {"set-interval over a recording downloaded",
         [](sim::LoggerState& s) {
             // The same 500 points, already downloaded, so no --discard is needed.
             s.memoryPointer = 500;
             s.downloaded = true;
         },
         {"set-interval", "--demo", "30s"},
         QStringList{"1C 001E"} + kStatusRead,
         "記録間隔        30秒"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // false gives a new logger: stopped, with nothing recorded.
        sim::SimulatedAdapter& logger = startLogger(false);
        // The state is changed before the command connects, so the connection's status read
        // already sees it.
        if (c.prepare) c.prepare(logger.engine().state());
        const CliRun run = runDemo(c.words);
        EXPECT_EQ(run.code, kExitSuccess) << run.err.toStdString();
        EXPECT_EQ(run.err, QString());
        // Every line the logger received, in order; a missing, extra or reordered command fails
        // the case.
        EXPECT_EQ(lines(), kConnection + c.sent);
        // The printout starts with the model line, so the status was read back after the change.
        EXPECT_TRUE(run.out.startsWith(QStringLiteral("機種名          ZR-30V\n"))) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(c.shown + QLatin1Char('\n'))) << run.out.toStdString();
    }
}

// Refused or bad for the connected logger: one line, nothing set.
TEST_F(CliDeviceTest, SetUpCommandsThatStopBeforeAnythingIsSet) {
    struct Case {
        bool demo; // the demo recording, else a new logger
        Prepare prepare;
        QStringList words;
        int code;
        QString reason;
    };
    // Each refusal rests on the status read or the words alone. A start on the recording demo
    // logger, or with --at 12:00 when the window opens at 12:01, sends nothing beyond the
    // connection.
    const Case cases[] = {
        {true,
         {},
         {"start", "--demo"},
         kExitDeviceFailure,
         "talix-cli start: the logger is not stopped (記録中): stop and download the recording first "
         "(talix-cli download)"},
        {false,
         reserved,
         {"start", "--demo"},
         kExitDeviceFailure,
         "talix-cli start: a recording is reserved on the logger (予約登録中): cancel the reservation first "
         "(talix-cli cancel-reservation)"},
        {true,
         [](sim::LoggerState& s) { s.operation = sim::OperatingState::Stopped; },
         {"start", "--demo"},
         kExitDeviceFailure,
         "talix-cli start: the logger holds 30000 points never downloaded "
         "(一度もダウンロードしていないデータがあります): download the data first (talix-cli download), or "
         "give --discard to start and lose it"},
        {false,
         [](sim::LoggerState& s) { s.batteryVolts = 2.4; },
         {"start", "--demo", "--discard"},
         kExitDeviceFailure,
         "talix-cli start: the logger's battery is low (2.4V): 電池を交換してください"},
        {false,
         {},
         {"start", "--demo", "--at", "2024/06/11 12:00"},
         kExitUsage,
         "talix-cli start: --at 2024/06/11 12:00 is outside the reservation window: from 2024/06/11 12:01 "
         "to 2024/07/11 11:59"},
        {true,
         {},
         {"set-interval", "--demo", "5m"},
         kExitDeviceFailure,
         "talix-cli set-interval: the logger is not stopped (記録中): it takes a new interval only while "
         "stopped; stop the recording first (talix-cli download)"},
        {true,
         [](sim::LoggerState& s) { s.operation = sim::OperatingState::Stopped; },
         {"set-interval", "--demo", "30s"},
         kExitDeviceFailure,
         "talix-cli set-interval: the logger holds 30000 points never downloaded "
         "(一度もダウンロードしていないデータがあります); a new interval loses their times: download the "
         "data "
         "first (talix-cli download), or give --discard to change it and lose them"},
        {false,
         {},
         {"set-interval", "--demo", "0s"},
         kExitUsage,
         "talix-cli set-interval: 0s is not one of the ZR-30V's intervals (1s to 59s; 1m to 10m, 15m, 20m, "
         "30m, 40m, 50m, 60m, 90m, 120m, 180m, 240m)"},
        {false,
         {},
         {"cancel-reservation", "--demo"},
         kExitDeviceFailure,
         "talix-cli cancel-reservation: no reservation is registered on the logger (記録停止中): nothing to "
         "cancel"},
    };
    for (const Case& c : cases) {
        // The cases have no names, so the command words label the trace.
        SCOPED_TRACE(c.words.join(' ').toStdString());
        sim::SimulatedAdapter& logger = startLogger(c.demo);
        if (c.prepare) c.prepare(logger.engine().state());
        const CliRun run = runDemo(c.words);
        EXPECT_EQ(run.code, c.code);
        // The reason is the whole of stderr: one line.
        EXPECT_EQ(run.err, c.reason + QLatin1Char('\n'));
        EXPECT_EQ(run.out, QString());
        // Nothing but the connection reached the logger.
        EXPECT_EQ(lines(), kConnection);
    }
}

// The logger refuses the setting it is sent, or stops answering: no status printed.
TEST_F(CliDeviceTest, SetUpCommandsReportALoggerThatDoesNotTakeTheChange) {
    struct Case {
        sim::Fault fault;
        QStringList words;
        QString reason;
    };
    // Each fault is tied to the command code the case's command sends: 46 for the name, 11 for a
    // start's interval line, 43 for the mode.
    const Case cases[] = {
        {sim::Fault::onCode(sim::FaultKind::ErrorReply, "46", 0),
         {"set-name", "--demo", "ENG2"},
         "talix-cli set-name: the logger refused the setting (an error reply to every try)"},
        {sim::Fault::onCode(sim::FaultKind::ErrorReply, "11", 0),
         {"start", "--demo"},
         "talix-cli start: the logger refused the setting (an error reply to every try)"},
        {sim::Fault::onCode(sim::FaultKind::Silence, "43", 0),
         {"set-mode", "--demo", "loop"},
         "talix-cli set-mode: timeout: the logger stopped answering on /dev/pts/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.join(' ').toStdString());
        sim::SimulatedAdapter& logger = startLogger(false);
        // Added after the logger starts. Its code is outside the connection's status read, so
        // connecting still works.
        logger.server().faults().add(c.fault);
        const CliRun run = runDemo(c.words);
        // A change the logger does not take is a device failure with a single line on stderr.
        expectOneLineFailure(run, kExitDeviceFailure, c.reason);
        // No status printout, since the change was never confirmed.
        EXPECT_EQ(run.out, QString());
    }
}

} // namespace talix::test
