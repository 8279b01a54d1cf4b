// Every state and mode over the wire and back: the application builds the
// command line that sets it, the simulated logger takes it and reports it, and
// the application decodes the report. The states only the logger sets are put
// into the simulated logger and decoded from its report.
#include "core/day_time.h"
#include "device/command_codes.h"
#include "device/command_line_builder.h"
#include "device/reply_decoder.h"
#include "model/logger_status.h"
#include "sim/logger_engine.h"

#include "support/qt_print_to.h"

#include <gtest/gtest.h>

namespace talix {
namespace {

// read() gives this model index to the probe so that the alarm replies decode, since the decoder
// rejects them under model 0.
constexpr int kTemperatureHumidityModel = 3; // a model with both alarms

// Each test gets a fresh simulated logger built from a default state. The looping tests stop
// recording at the end of each pass, so the next pass starts from a stopped logger.
class WireStates : public ::testing::Test {
protected:
    // Moves the logger's time to one fixed moment before any line is handled, so every run starts
    // from the same logger time.
    WireStates() { m_engine.advanceTo(makeDayNumber(2024, 11, 5, 13, 7, 9)); }

    // Sends a command line as the application builds it; the logger must take it.
    void send(const QString& code, const QString& parameter) {
        QString line = buildCommandLine(code, parameter);
        // buildCommandLine ends the line with a carriage return, but handleLine takes it without
        // one. The logger answers a set command it accepts with the code and a carriage return.
        line.chop(1); // the carriage return ends the line on the wire
        EXPECT_EQ(m_engine.handleLine(line.toStdString()), code.toStdString() + '\r') << line.toStdString();
    }

    // The status record the application decodes from the logger's reply to a read.
    LoggerStatus read(const QString& code) {
        // A read is sent as its code followed by a space and no parameter.
        const QString reply = QString::fromStdString(m_engine.handleLine(code.toStdString() + ' '));
        LoggerStatus work;
        LoggerStatus probe;
        probe.model.model = kTemperatureHumidityModel;
        EXPECT_TRUE(parseReply(code, reply, work, probe)) << reply.toStdString();
        return work;
    }

    // The second argument returns 12.0 for any value passed to it.
    sim::LoggerEngine m_engine{sim::LoggerState{}, [](double) { return 12.0; }};
};

TEST_F(WireStates, IntervalUnitsOfTheRecordingAndOfTheReservation) {
    for (const IntervalUnit unit : {IntervalUnit::Minutes, IntervalUnit::Seconds}) {
        LoggerStatus request;
        request.recordIntervalUnit = unit;
        request.recordInterval = 5;
        send(wire::kSetInterval, intervalParameter(request));
        EXPECT_EQ(read(wire::kReadInterval).recordIntervalUnit, unit);
        // The reservation needs its start set first. The reserve command then takes the same
        // interval parameter as the recording, so both reads must report the unit just sent.
        send(wire::kSetReservedStart, QStringLiteral("0A0B0C"));
        send(wire::kReserveRecording, intervalParameter(request));
        EXPECT_EQ(read(wire::kReadReservation).reservedIntervalUnit, unit);
        send(wire::kStopRecording, QString()); // cancels the reservation
    }
}

TEST_F(WireStates, RecordModeSettingAndRecordedMode) {
    for (const RecordMode mode : {RecordMode::Loop, RecordMode::OneTime}) {
        LoggerStatus request;
        request.recordModeSetting = mode;
        send(wire::kSetRecordMode, recordModeParameter(request));
        EXPECT_EQ(read(wire::kReadRecordMode).recordModeSetting, mode);
        // The recorded mode is read only after a recording starts, and it must equal the setting
        // made before that start.
        send(wire::kStartRecording, QStringLiteral("0001"));
        EXPECT_EQ(read(wire::kReadRecordedMode).recordedMode, mode);
        send(wire::kStopRecording, QString());
    }
}

TEST_F(WireStates, UsageModeNowAndOfTheRecordedData) {
    for (const UsageMode mode : {UsageMode::WithPowerCase, UsageMode::Alone}) {
        LoggerStatus request;
        request.usageMode = mode;
        send(wire::kSetUsageMode, talixModeParameter(request));
        EXPECT_EQ(read(wire::kReadUsageMode).usageMode, mode);
        // As with the record mode, the recorded usage mode is read after a start and must follow
        // the mode set just before it.
        send(wire::kStartRecording, QStringLiteral("0001"));
        EXPECT_EQ(read(wire::kReadRecordedUsageMode).recordedUsageMode, mode);
        send(wire::kStopRecording, QString());
    }
}

TEST_F(WireStates, AlarmStatesOfBothLimits) {
    for (const AlarmState state : {AlarmState::On, AlarmState::Off}) {
        LoggerStatus request;
        request.alarmUpperState = state;
        request.alarmLowerState = state;
        request.alarmUpperCelsius = 35;
        request.alarmLowerCelsius = 5;
        // Both limits get the same state with fixed temperatures and are read back separately, so
        // the passes check On and then Off for each limit.
        send(wire::kSetAlarmUpper, alarmUpperParameter(request));
        send(wire::kSetAlarmLower, alarmLowerParameter(request));
        EXPECT_EQ(read(wire::kReadAlarmUpper).alarmUpperState, state);
        EXPECT_EQ(read(wire::kReadAlarmLower).alarmLowerState, state);
    }
}

TEST_F(WireStates, DownloadMark) {
    // A fresh logger reports NotDownloaded, and the set command with 01 makes it report
    // Downloaded.
    EXPECT_EQ(read(wire::kReadDownloadMark).downloadState, DownloadState::NotDownloaded);
    send(wire::kSetDownloadMark, QStringLiteral("01"));
    EXPECT_EQ(read(wire::kReadDownloadMark).downloadState, DownloadState::Downloaded);
}

// Gives a function that puts the simulated logger into one situation, and the four states the
// decoded flags reply must then show.
struct FlagCase {
    const char* name;
    void (*set)(sim::LoggerEngine&);
    OperationState operation;
    ReservationState reservation;
    BatteryState battery;
    RecordingEndState end;
};

class StateFlags : public WireStates, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(StateFlags, OperationReservationBatteryAndRecordingEnd) {
    // Cases change the engine's state directly or send it raw lines. Unlike send(), the replies to
    // those lines are not checked.
    GetParam().set(m_engine);
    const LoggerStatus s = read(wire::kReadStateFlags);
    EXPECT_EQ(s.operationState, GetParam().operation);
    EXPECT_EQ(s.reservationState, GetParam().reservation);
    EXPECT_EQ(s.batteryState, GetParam().battery);
    EXPECT_EQ(s.recordingEndState, GetParam().end);
}

INSTANTIATE_TEST_SUITE_P(
    FromTheLogger, StateFlags,
    ::testing::Values(
        FlagCase{"stopped", [](sim::LoggerEngine&) {}, OperationState::Stopped, ReservationState::None,
                 BatteryState::Normal, RecordingEndState::NoAbnormality},
        FlagCase{"recording", [](sim::LoggerEngine& e) { e.handleLine("11 0001"); },
                 OperationState::Recording, ReservationState::None, BatteryState::Normal,
                 RecordingEndState::NoAbnormality},
        FlagCase{"paused", [](sim::LoggerEngine& e) { e.state().operation = sim::OperatingState::Paused; },
                 OperationState::Paused, ReservationState::None, BatteryState::Normal,
                 RecordingEndState::NoAbnormality},
        FlagCase{"reserved",
                 [](sim::LoggerEngine& e) {
                     // A reservation start followed by the reserve line leaves the logger Stopped
                     // with its reservation Registered.
                     e.handleLine("14 0A0B0C");
                     e.handleLine("16 0102");
                 },
                 OperationState::Stopped, ReservationState::Registered, BatteryState::Normal,
                 RecordingEndState::NoAbnormality},
        FlagCase{"low battery", [](sim::LoggerEngine& e) { e.state().batteryVolts = 2.0; },
                 OperationState::Stopped, ReservationState::None, BatteryState::Low,
                 RecordingEndState::NoAbnormality},
        FlagCase{"ended by the battery",
                 [](sim::LoggerEngine& e) { e.state().recordingEndedByLowBattery = true; },
                 OperationState::Stopped, ReservationState::None, BatteryState::Normal,
                 RecordingEndState::EndedByLowBattery}),
    [](const ::testing::TestParamInfo<FlagCase>& info) {
        // Test names may hold only letters, digits and underscores, so spaces become underscores,
        // as in low_battery.
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

} // namespace
} // namespace talix
