// The status lines of the operation panel for the shapes of status record the
// loggers report.
#include "app/status_lines.h"
#include "core/texts.h"
#include "model/logger_status.h"

#include "support/qt_print_to.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace talix {

// The colours by name in failure messages.
void PrintTo(StatusColor color, std::ostream* os) {
    // The lookup is indexed by the colour's integer value, so it names a colour correctly only
    // when that value is 0, 1 or 2, in the order black, red, green.
    constexpr const char* kNames[] = {"black", "red", "green"};
    *os << kNames[static_cast<int>(color)];
}

namespace {

// A voltage logger that stopped after recording 100 points once, with normal battery.
LoggerStatus stoppedLogger() {
    // Every case below starts from this record and changes only one or two fields. Then the
    // expected lines differ from the baseline only by what that change brings in or takes away.
    LoggerStatus s;
    // The temperature case sets 3 instead, which adds the upper and lower alarm limit lines ahead
    // of the record mode.
    s.model.model = 0;
    s.operationState = OperationState::Stopped;
    s.reservationState = ReservationState::None;
    s.batteryState = BatteryState::Normal;
    s.recordingEndState = RecordingEndState::NoAbnormality;
    // Above the 2.5 V at which the colour test expects the battery value to turn into the
    // replace-battery text.
    s.batteryVoltage = 2.9;
    // An optional value: the "never started" case resets it, and then only the record mode and
    // record start lines follow the head.
    s.recordStart = 45000.5;
    s.recordInterval = 1;
    s.recordIntervalUnit = IntervalUnit::Minutes;
    s.recordedDataInterval = 1;
    s.recordedDataIntervalUnit = IntervalUnit::Minutes;
    // With 0 points the lines keep the interval, count and start but lose the last record time.
    s.memoryPointer = 100;
    // Kept at 0 so the loop count and first record time lines stay out of the baseline. The
    // wrapped-loop case and the gap test turn them on.
    s.loopCount = 0;
    s.recordedMode = RecordMode::OneTime;
    s.recordModeSetting = RecordMode::OneTime;
    s.recognitionName = QStringLiteral("A1");
    s.downloadState = DownloadState::Downloaded;
    return s;
}

// Lines without a label show as "(value only)", so the battery-failure line still takes a place in
// the compared list and its position is checked.
QStringList labels(const std::vector<StatusLine>& lines) {
    QStringList labels;
    for (const StatusLine& line : lines)
        labels << (line.label.isEmpty() ? QStringLiteral("(value only)") : line.label);
    return labels;
}

// Compares the labels of all lines in order, so a line that is missing, added or moved fails the
// case.
TEST(StatusLines, EachRecordShapeGivesItsLines) {
    const QStringList head = {Texts::modelNameLabel(), Texts::firmwareVersionLabel(),
                              Texts::batteryVoltageLabel(), Texts::operationStateLabel(),
                              Texts::recognitionNameLabel()};
    const QString mode = Texts::recordModeLabel();
    struct Case {
        const char* name;
        // Applied to a fresh copy of the baseline record before the lines are built.
        std::function<void(LoggerStatus&)> change;
        QStringList labels;
    };
    const Case cases[] = {
        {"stopped after one pass", [](LoggerStatus&) {},
         head + QStringList{mode, Texts::recordIntervalLabel(), Texts::recordCountLabel(),
                            Texts::recordStartLabel(), Texts::lastRecordTimeLabel()}},
        {"never started", [](LoggerStatus& s) { s.recordStart.reset(); },
         head + QStringList{mode, Texts::recordStartLabel()}},
        {"started, no point yet", [](LoggerStatus& s) { s.memoryPointer = 0; },
         head + QStringList{mode, Texts::recordIntervalLabel(), Texts::recordCountLabel(),
                            Texts::recordStartLabel()}},
        {"wrapped loop",
         [](LoggerStatus& s) {
             s.loopCount = 2;
             s.recordedMode = RecordMode::Loop;
         },
         head + QStringList{mode, Texts::recordIntervalLabel(), Texts::recordCountLabel(),
                            Texts::recordStartLabel(), Texts::loopCountLabel(), Texts::firstRecordTimeLabel(),
                            Texts::lastRecordTimeLabel()}},
        {"recorded with the power case",
         [](LoggerStatus& s) { s.recordedUsageMode = UsageMode::WithPowerCase; },
         head + QStringList{mode, Texts::usageMode(), Texts::recordIntervalLabel(), Texts::recordCountLabel(),
                            Texts::recordStartLabel(), Texts::lastRecordTimeLabel()}},
        {"ended by battery failure",
         [](LoggerStatus& s) { s.recordingEndState = RecordingEndState::EndedByLowBattery; },
         head + QStringList{mode, Texts::recordIntervalLabel(), Texts::recordCountLabel(),
                            Texts::recordStartLabel(), Texts::lastRecordTimeLabel(),
                            QStringLiteral("(value only)")}},
        {"reservation, usage mode set now",
         [](LoggerStatus& s) {
             s.reservationState = ReservationState::Registered;
             s.usageMode = UsageMode::Alone;
             s.recordedUsageMode = UsageMode::WithPowerCase; // of the old data: not shown
         },
         head + QStringList{mode, Texts::usageMode(), Texts::reservedIntervalLabel(),
                            Texts::reservedStartLabel()}},
        {"temperature logger with both alarm limits", [](LoggerStatus& s) { s.model.model = 3; },
         head + QStringList{Texts::alarmUpperLimitLabel(), Texts::alarmLowerLimitLabel(), mode,
                            Texts::recordIntervalLabel(), Texts::recordCountLabel(),
                            Texts::recordStartLabel(), Texts::lastRecordTimeLabel()}},
    };
    // SCOPED_TRACE puts the case name into any failure message, and each case rebuilds the record
    // so no change carries over to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoggerStatus status = stoppedLogger();
        c.change(status);
        EXPECT_EQ(labels(talixStatusLines(status)), c.labels);
    }
}

// The expected vector has twelve entries. loopCount 1 alone, with the one-time mode left as it is,
// is enough to bring in the loop count and first record time lines, and the last line has no gap
// after it.
TEST(StatusLines, GapsGroupTheLines) {
    LoggerStatus status = stoppedLogger();
    status.loopCount = 1;
    std::vector<bool> gaps;
    for (const StatusLine& line : talixStatusLines(status))
        gaps.push_back(line.gapAfter);
    // name | version, battery, state, name, mode | interval, points, start | loop, first, last
    EXPECT_EQ(gaps, (std::vector<bool>{false, true, true, true, true, true, false, false, true, false, false,
                                       false}));
}

// The battery value is the third line and the operation state the fourth, as in the head list of
// the first test.
TEST(StatusLines, ColoursMarkBatteryStateAndBatteryFailure) {
    struct Case {
        const char* name;
        std::function<void(LoggerStatus&)> change;
        QString battery;
        StatusColor batteryColor;
        StatusColor stateColor;
    };
    const Case cases[] = {
        {"stopped, 2.9 V", [](LoggerStatus&) {}, QStringLiteral("2.9V"), StatusColor::Black,
         StatusColor::Black},
        {"exactly 2.5 V, normal battery state", [](LoggerStatus& s) { s.batteryVoltage = 2.5; },
         Texts::replaceBattery(), StatusColor::Red, StatusColor::Black},
        {"2.51 V, shown to one decimal", [](LoggerStatus& s) { s.batteryVoltage = 2.51; },
         QStringLiteral("2.5V"), StatusColor::Black, StatusColor::Black},
        {"low battery state at 2.9 V", [](LoggerStatus& s) { s.batteryState = BatteryState::Low; },
         Texts::replaceBattery(), StatusColor::Red, StatusColor::Black},
        {"voltage never read", [](LoggerStatus& s) { s.batteryVoltage.reset(); }, Texts::replaceBattery(),
         StatusColor::Red, StatusColor::Black},
        {"recording", [](LoggerStatus& s) { s.operationState = OperationState::Recording; },
         QStringLiteral("2.9V"), StatusColor::Black, StatusColor::Red},
        {"paused", [](LoggerStatus& s) { s.operationState = OperationState::Paused; }, QStringLiteral("2.9V"),
         StatusColor::Black, StatusColor::Red},
        {"reserved while recording",
         [](LoggerStatus& s) {
             s.operationState = OperationState::Recording;
             s.reservationState = ReservationState::Registered;
         },
         QStringLiteral("2.9V"), StatusColor::Black, StatusColor::Green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoggerStatus status = stoppedLogger();
        c.change(status);
        const std::vector<StatusLine> lines = talixStatusLines(status);
        // Guards the fixed indexes below, so a short list fails the case instead of reading out of
        // range.
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines[2].value, c.battery);
        EXPECT_EQ(lines[2].valueColor, c.batteryColor);
        EXPECT_EQ(lines[3].valueColor, c.stateColor);
        // In every case the free function agrees with the panel: replacing is needed exactly when
        // the battery value is red. At 2.5 V it is red, while 2.51 V is shown as "2.5V" in black,
        // so the rounded text is not what decides it.
        EXPECT_EQ(batteryNeedsReplacing(status), c.batteryColor == StatusColor::Red);
    }
    // A recording ended by low battery adds a last line whose value is red, whatever the battery
    // voltage shows.
    LoggerStatus failed = stoppedLogger();
    failed.recordingEndState = RecordingEndState::EndedByLowBattery;
    const StatusLine last = talixStatusLines(failed).back();
    EXPECT_EQ(last.value, Texts::endedByLowBattery());
    EXPECT_EQ(last.valueColor, StatusColor::Red);
}

} // namespace
} // namespace talix
