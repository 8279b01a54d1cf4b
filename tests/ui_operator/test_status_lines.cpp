// The status lines of the operation panel for the shapes of status record the
// loggers report.
#include "core/lang_japanese.h"
#include "model/hard_status.h"
#include "ui/operator/talix_status_lines.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Google Test calls this overload when it prints a QString in a failure message, so a mismatched
// label or value appears as quoted text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace talix {
namespace {

// A voltage logger that stopped after recording 100 points once, with normal battery.
Class_HardStatus StoppedLogger() {
    // The base record that every case below starts from. Each case then changes one or two fields,
    // and the expected lines show what that change adds or removes.
    Class_HardStatus s;
    s.HARDSTAT_MODEL.Model = 0;
    s.HARDSTAT_STATE_OF_OPERATION = kStateRecStop;
    s.HARDSTAT_STATE_OF_RESERVATION = 7;
    s.HARDSTAT_STATE_OF_BATTERY = 9;
    s.HARDSTAT_STATE_OF_RECODE = 11;
    // At 2.9 V the battery line shows the voltage in black. The colour test compares other
    // voltages against this one.
    s.HARDSTAT_VOLTAGE_OF_BATTERY = 2.9;
    // The start date is optional. The "never started" case resets it, and the expected lines then
    // keep the start-date line but drop the interval, point and end-date lines.
    s.HARDSTAT_REC_START_DATE = 45000.5;
    s.HARDSTAT_REC_INTERVAL_VAL = 1;
    s.HARDSTAT_REC_INTERVAL_UNIT = 1;
    s.HARDSTAT_INTERVAL_OF_REC_DATA_VAL = 1;
    s.HARDSTAT_INTERVAL_OF_REC_DATA_UNIT = 1;
    // A hundred recorded points. The "started, no point yet" case sets this to zero, which drops
    // only the end-date line.
    s.HARDSTAT_REC_MEMORY_POINTER = 100;
    // With no loop, the list has no loop or head-date lines. The wrapped-loop case and the gap
    // test set a non-zero count to make them appear.
    s.HARDSTAT_LOOP_COUNT = 0;
    s.HARDSTAT_REC_MODE_RECORDED = 13;
    s.HARDSTAT_REC_MODE_NOW_SETTING = 13;
    s.HARDSTAT_RECOGNITION_NAME = QStringLiteral("A1");
    s.HARDSTAT_DOWNLOAD_FLAG = 16;
    return s;
}

// A line with an empty label is counted as a "(value only)" entry rather than dropped. This way
// the comparison also checks where such a line sits, as in the battery-failure case.
QStringList Labels(const std::vector<StatusLine>& lines) {
    QStringList labels;
    for (const StatusLine& line : lines)
        labels << (line.label.isEmpty() ? QStringLiteral("(value only)") : line.label);
    return labels;
}

// Each case copies the stopped record, applies its change and compares the whole label list. The
// order of the lines is therefore checked as well as their presence.
TEST(StatusLines, EachRecordShapeGivesItsLines) {
    const Class_LangageJapanese& t = Lang();
    // These five labels begin every expected list in the table.
    const QStringList head = {t.INFOMATION_NAME(), t.INFOMATION_VERSION(), t.INFOMATION_VOLTAGE_OF_BATTERY(),
                              t.INFOMATION_STATE_OF_OPERATION(), t.INFOMATION_RECOGNITION_NAME()};
    const QString mode = t.INFOMATION_REC_MODE_NOW_SETTING();
    struct Case {
        const char* name;
        std::function<void(Class_HardStatus&)> change;
        QStringList labels;
    };
    // The temperature-logger case shows that the model changes where lines go: its two alarm-limit
    // lines come before the mode line instead of after it.
    const Case cases[] = {
        {"stopped after one pass", [](Class_HardStatus&) {},
         head + QStringList{mode, t.INFOMATION_REC_INTERVAL(), t.INFOMATION_REC_POINT(),
                            t.INFOMATION_REC_START_DATE(), t.INFOMATION_REC_END_DATE()}},
        {"never started", [](Class_HardStatus& s) { s.HARDSTAT_REC_START_DATE.reset(); },
         head + QStringList{mode, t.INFOMATION_REC_START_DATE()}},
        {"started, no point yet", [](Class_HardStatus& s) { s.HARDSTAT_REC_MEMORY_POINTER = 0; },
         head + QStringList{mode, t.INFOMATION_REC_INTERVAL(), t.INFOMATION_REC_POINT(),
                            t.INFOMATION_REC_START_DATE()}},
        {"wrapped loop",
         [](Class_HardStatus& s) {
             // This case changes the loop count and the recorded mode together. With both changed,
             // the loop and head-date lines appear between the start and end dates.
             s.HARDSTAT_LOOP_COUNT = 2;
             s.HARDSTAT_REC_MODE_RECORDED = 14;
         },
         head + QStringList{mode, t.INFOMATION_REC_INTERVAL(), t.INFOMATION_REC_POINT(),
                            t.INFOMATION_REC_START_DATE(), t.INFOMATION_LOOP(), t.INFOMATION_REC_HEAD_DATE(),
                            t.INFOMATION_REC_END_DATE()}},
        {"recorded with the power case", [](Class_HardStatus& s) { s.TalixMode_RecData = 1; },
         head + QStringList{mode, t.LANG_OPE_USB_Board(), t.INFOMATION_REC_INTERVAL(),
                            t.INFOMATION_REC_POINT(), t.INFOMATION_REC_START_DATE(),
                            t.INFOMATION_REC_END_DATE()}},
        {"ended by battery failure", [](Class_HardStatus& s) { s.HARDSTAT_STATE_OF_RECODE = 12; },
         head + QStringList{mode, t.INFOMATION_REC_INTERVAL(), t.INFOMATION_REC_POINT(),
                            t.INFOMATION_REC_START_DATE(), t.INFOMATION_REC_END_DATE(),
                            QStringLiteral("(value only)")}},
        {"reservation, usage mode set now",
         [](Class_HardStatus& s) {
             // While reserving, the reservation interval and start date replace all recording
             // lines. The USB board line now comes from TalixMode_Now.
             s.HARDSTAT_STATE_OF_RESERVATION = kStateReserving;
             s.TalixMode_Now = 2;
             s.TalixMode_RecData = 1; // of the old data: not shown
         },
         head + QStringList{mode, t.LANG_OPE_USB_Board(), t.INFOMATION_RESERVATION_INTERVAL(),
                            t.INFOMATION_RESERVATION_START_DATE()}},
        {"temperature logger with both alarm limits", [](Class_HardStatus& s) { s.HARDSTAT_MODEL.Model = 3; },
         head + QStringList{t.INFOMATION_ALARM_UPPER_BOUND(), t.INFOMATION_ALARM_LOWER_BOUND(), mode,
                            t.INFOMATION_REC_INTERVAL(), t.INFOMATION_REC_POINT(),
                            t.INFOMATION_REC_START_DATE(), t.INFOMATION_REC_END_DATE()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy of the record is made for each case, so one case's change never reaches the
        // next.
        Class_HardStatus status = StoppedLogger();
        c.change(status);
        EXPECT_EQ(Labels(TalixStatusLines(status)), c.labels);
    }
}

// This test reads only the gapAfter flag of each line, in order. With a loop count of 1 there are
// twelve lines: the five head lines, the mode, three recording lines, the loop line and the head
// and end dates.
TEST(StatusLines, GapsGroupTheLines) {
    Class_HardStatus status = StoppedLogger();
    status.HARDSTAT_LOOP_COUNT = 1;
    std::vector<bool> gaps;
    for (const StatusLine& line : TalixStatusLines(status))
        gaps.push_back(line.gapAfter);
    // name | version, battery, state, name, mode | interval, points, start | loop, first, last
    EXPECT_EQ(gaps, (std::vector<bool>{false, true, true, true, true, true, false, false, true, false, false,
                                       false}));
}

TEST(StatusLines, ColoursMarkBatteryStateAndBatteryFailure) {
    const Class_LangageJapanese& t = Lang();
    struct Case {
        const char* name;
        std::function<void(Class_HardStatus&)> change;
        QString battery;
        QColor batteryColor;
        QColor stateColor;
    };
    const Case cases[] = {
        {"stopped, 2.9 V", [](Class_HardStatus&) {}, QStringLiteral("2.9V"), Qt::black, Qt::black},
        {"exactly 2.5 V, normal battery state",
         [](Class_HardStatus& s) { s.HARDSTAT_VOLTAGE_OF_BATTERY = 2.5; }, t.LANG_0108(), kStatusRed,
         Qt::black},
        {"2.51 V, shown to one decimal", [](Class_HardStatus& s) { s.HARDSTAT_VOLTAGE_OF_BATTERY = 2.51; },
         QStringLiteral("2.5V"), Qt::black, Qt::black},
        {"low battery state at 2.9 V", [](Class_HardStatus& s) { s.HARDSTAT_STATE_OF_BATTERY = 10; },
         t.LANG_0108(), kStatusRed, Qt::black},
        {"voltage never read", [](Class_HardStatus& s) { s.HARDSTAT_VOLTAGE_OF_BATTERY.reset(); },
         t.LANG_0108(), kStatusRed, Qt::black},
        {"recording", [](Class_HardStatus& s) { s.HARDSTAT_STATE_OF_OPERATION = kStateRecording; },
         QStringLiteral("2.9V"), Qt::black, kStatusRed},
        {"paused", [](Class_HardStatus& s) { s.HARDSTAT_STATE_OF_OPERATION = kStateTempStop; },
         QStringLiteral("2.9V"), Qt::black, kStatusRed},
        {"reserved while recording",
         [](Class_HardStatus& s) {
             s.HARDSTAT_STATE_OF_OPERATION = kStateRecording;
             s.HARDSTAT_STATE_OF_RESERVATION = kStateReserving;
         },
         QStringLiteral("2.9V"), Qt::black, kStatusGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Class_HardStatus status = StoppedLogger();
        c.change(status);
        const std::vector<StatusLine> lines = TalixStatusLines(status);
        // This stops the case before lines[2] and lines[3] are read from a shorter list. Those two
        // indexes are the battery and operation-state entries of the head.
        ASSERT_GE(lines.size(), 4u);
        // Worked values: 2.51 V is shown as "2.5V" in black, while exactly 2.5 V, a low battery
        // state or a voltage never read shows the replace text in red.
        EXPECT_EQ(lines[2].value, c.battery);
        EXPECT_EQ(lines[2].valueColor, c.batteryColor);
        EXPECT_EQ(lines[3].valueColor, c.stateColor);
        // BatteryNeedsReplacing must agree with the colour in every case: it is true exactly when
        // the battery value is red.
        EXPECT_EQ(BatteryNeedsReplacing(status), c.batteryColor == kStatusRed);
    }
    // A record that ended by battery failure ends with a value-only line. That line gives the
    // reason in red.
    Class_HardStatus failed = StoppedLogger();
    failed.HARDSTAT_STATE_OF_RECODE = 12;
    const StatusLine last = TalixStatusLines(failed).back();
    EXPECT_EQ(last.value, t.Lang_ENDS_DUE_TO_THE_VOLTAGE_DECREASE());
    EXPECT_EQ(last.valueColor, kStatusRed);
}

} // namespace
} // namespace talix
