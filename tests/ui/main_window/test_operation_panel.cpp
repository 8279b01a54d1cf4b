// The operation panel on the running application against the simulated logger:
// the state without a logger, the status lines, the Log layouts and the Real
// frame of each logger state, the battery check and the record-start question.
#include "support/operator_test_support.h"

#include "core/texts.h"
#include "realtime/real_time_control.h"
#include "ui/common/twips.h"
#include "ui/main_window/main_window_menus.h"
#include "ui/main_window/status_colors.h"

#include <QAction>
#include <QGroupBox>
#include <QMdiSubWindow>

#include <cmath>

namespace talix::test {
namespace {

// A RealTimeControl whose running flag the test sets directly; realEnd counts its calls and clears
// the flag, so one click on the Real button can be checked through ends.
struct FakeRealTime : RealTimeControl {
    bool running = false;
    int ends = 0;
    bool isRealTimeRunning() const override { return running; }
    void realEnd() override {
        ++ends;
        running = false;
    }
};

// What the panel shows of its buttons.
struct Layout {
    QString log1Caption;
    bool log0Enabled;
    bool log1Enabled;
    bool updateEnabled;
    bool settingEnabled;
    QString realCaption;
    bool realEnabled;
};

// Reads the Log 1 and Real captions and, for each of the five buttons, whether it is enabled, into
// a Layout that expectLayout compares.
Layout layoutOf(OperationPanel& panel) {
    // isEnabledTo: the state the layout set, whatever a running job did to the window.
    const auto on = [&panel](QWidget* w) { return w->isEnabledTo(&panel); };
    // Aggregate initialisation follows the field order of Layout, so swapping two bool fields
    // there would swap their meaning here without any compile error.
    return Layout{panel.recordingButton(1)->text(), on(panel.recordingButton(0)),
                  on(panel.recordingButton(1)),     on(panel.refreshButton()),
                  on(panel.settingsToggleButton()), panel.realTimeButton()->text(),
                  on(panel.realTimeButton())};
}

// Compares field by field so a failure names the button that differs, and adds the checks that are
// the same in every state: Log 0's caption and the Real frame's title.
void expectLayout(OperationPanel& panel, const Layout& expected) {
    const Layout actual = layoutOf(panel);
    EXPECT_EQ(actual.log1Caption, expected.log1Caption);
    EXPECT_EQ(panel.recordingButton(0)->text(), Texts::startOrReserveRecording());
    EXPECT_EQ(actual.log0Enabled, expected.log0Enabled);
    EXPECT_EQ(actual.log1Enabled, expected.log1Enabled);
    EXPECT_EQ(actual.updateEnabled, expected.updateEnabled);
    EXPECT_EQ(actual.settingEnabled, expected.settingEnabled);
    EXPECT_EQ(actual.realCaption, expected.realCaption);
    EXPECT_EQ(actual.realEnabled, expected.realEnabled);
    // The Real frame is expected to be enabled exactly when the Real button is.
    EXPECT_EQ(panel.realTimeArea()->isEnabledTo(&panel), expected.realEnabled);
    EXPECT_EQ(panel.realTimeArea()->title(), Texts::realTime());
}

TEST_F(OperatorWindowsTest, WithoutLoggerShowsNotConnectedAndDisabledLayout) {
    // A few detection ticks with nothing plugged in change nothing.
    QSignalSpy ticks(&talix->devices().adapterWatch(), &QTimer::timeout);
    // Waiting for at least three timeouts of the adapter watch lets detection run several times
    // before the checks; the fixture's lines stay empty because nothing was sent.
    ASSERT_TRUE(waitFor([&] { return ticks.count() >= 3; }));
    EXPECT_FALSE(appStatus().isConnected());
    EXPECT_TRUE(lines.isEmpty());

    const auto& printed = picture().printed();
    // At least the notice plus one guidance line.
    ASSERT_GE(printed.size(), 2u);
    EXPECT_EQ(printed[0].text, Texts::notConnected());
    // Then the guidance, line by line inside the surface, below the notice.
    QString guidance;
    // The guidance pieces, joined in order, must give the whole guidance text, so wrapping may
    // neither drop nor add characters; each piece must fit the surface width and sit lower than
    // the one before.
    for (std::size_t i = 1; i < printed.size(); ++i) {
        guidance += printed[i].text;
        EXPECT_GE(printed[i].topLeft.x(), 0.0);
        EXPECT_LE(printed[i].topLeft.x() + picture().textWidth(printed[i].text), picture().width());
        EXPECT_GT(printed[i].topLeft.y(), printed[i - 1].topLeft.y());
    }
    EXPECT_EQ(guidance, Texts::notConnectedGuidance());
    EXPECT_EQ(printed[0].color, QColor(Qt::black));
    // Centred on the surface.
    const double width = picture().textWidth(printed[0].text);
    // Centring: x = (surface width − text width) / 2, e.g. a 120 px notice on a 400 px surface
    // starts at 140 px; the 1 px tolerance allows for rounding.
    EXPECT_NEAR(printed[0].topLeft.x(), (picture().width() - width) / 2.0, 1.0);
    EXPECT_NEAR(printed[0].topLeft.y(), (picture().height() - picture().textHeight()) / 2.0, 1.0);

    // With no logger every button is off, Log 1 offers a plain download and Real offers a start.
    expectLayout(panel(), {Texts::download(), false, false, false, false, Texts::startMeasurement(), false});
    // The whole recording area is disabled as well, not just its buttons.
    EXPECT_FALSE(panel().recordingArea()->isEnabled());
    // The settings row starts collapsed.
    EXPECT_TRUE(panel().settingRowCollapsed());
    EXPECT_TRUE(panel().settingRow()->isHidden());
    // While the row is hidden, the panel has its collapsed height.
    EXPECT_EQ(panel().height(), panel().collapsedHeight());
    EXPECT_EQ(panel().settingsToggleButton()->text(), Texts::settingsHidden());
    EXPECT_EQ(panel().windowTitle(), Texts::operationPanelTitle());
}

TEST_F(OperatorWindowsTest, PluggedInLoggerShowsItsStatusLines) {
    ASSERT_TRUE(plugInAndConnect());
    // The demo logger: a ZR-30V recording in a loop with its power case.
    EXPECT_EQ(picture().colorOf(QStringLiteral("ZR-30V")), QColor(Qt::black));
    EXPECT_EQ(picture().colorOf(QStringLiteral("ENG1")), QColor(Qt::black));
    EXPECT_EQ(picture().colorOf(Texts::withPowerCase()), QColor(Qt::black));
    EXPECT_EQ(picture().colorOf(Texts::recording()), kStatusRed);
    // colorOf is expected to give an invalid colour here, meaning the not-connected notice is no
    // longer drawn.
    EXPECT_TRUE(picture().colorOf(Texts::notConnected()).isValid() == false);
    // For a recording logger only Log 1 (stop and download) and Update are on; settings and Real
    // stay off.
    expectLayout(panel(),
                 {Texts::stopAndDownload(), false, true, true, false, Texts::startMeasurement(), false});

    // Labels end 400 twips left of the middle, values start 200 twips left of it.
    const auto& printed = picture().printed();
    // The label's value is taken to be the next printed entry after it.
    const auto at = std::find_if(printed.begin(), printed.end(),
                                 [&](const auto& p) { return p.text == Texts::modelNameLabel(); });
    ASSERT_NE(at, printed.end());
    const double middle = picture().width() / 2.0;
    // A twip is 1/1440 inch, so at 96 dpi 400 twips is about 26.7 px and 200 twips about 13.3 px
    // from the middle.
    EXPECT_NEAR(at->topLeft.x() + picture().textWidth(at->text), middle - twipsToPixels(400, &picture()),
                0.5);
    EXPECT_NEAR(std::next(at)->topLeft.x(), middle - twipsToPixels(200, &picture()), 0.5);
    // The value shares the label's row.
    EXPECT_EQ(std::next(at)->topLeft.y(), at->topLeft.y());
    // The model name is on the first row, at the top of the surface.
    EXPECT_EQ(at->topLeft.y(), 0.0);
    // Everything drawn stays above the update button.
    for (const auto& p : printed)
        EXPECT_LE(p.topLeft.y() + picture().textHeight(), panel().refreshButton()->geometry().top())
            << p.text.toStdString();
}

TEST_F(OperatorWindowsTest, EachLoggerStateSetsItsLogLayoutAndRealFrame) {
    ASSERT_TRUE(plugInAndConnect());
    struct Case {
        const char* name;
        std::function<void(sim::LoggerState&)> set;
        QString state;
        QColor stateColor;
        Layout layout;
    };
    // Each case changes only some fields, and the loop below does not reset the state between
    // cases.
    const Case cases[] = {
        {"stopped",
         [](sim::LoggerState& s) { s.operation = sim::OperatingState::Stopped; },
         Texts::recordingStopped(),
         Qt::black,
         {Texts::download(), true, true, true, true, Texts::startMeasurement(), true}},
        {"paused",
         [](sim::LoggerState& s) { s.operation = sim::OperatingState::Paused; },
         Texts::paused(),
         kStatusRed,
         {Texts::stopAndDownload(), false, true, true, false, Texts::startMeasurement(), false}},
        {"recording",
         [](sim::LoggerState& s) { s.operation = sim::OperatingState::Recording; },
         Texts::recording(),
         kStatusRed,
         {Texts::stopAndDownload(), false, true, true, false, Texts::startMeasurement(), false}},
        {"reservation",
         [this](sim::LoggerState& s) {
             s.operation = sim::OperatingState::Stopped;
             s.reservation.registered = true;
             // Two days of 86400 seconds past the logger's current second, so the reservation is
             // still in the future when the status is read.
             s.reservation.dueLoggerSecond = logger->engine().loggerSecond() + 2 * 86400;
         },
         Texts::reservationRegistered(),
         kStatusGreen,
         {Texts::cancelReservation(), false, true, true, false, Texts::startMeasurement(), false}},
    };
    // The cases share one connection and one simulated state, so order matters: the reservation
    // case sets registered and nothing clears it, so a case placed after it would still see a
    // reservation.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(logger->engine().state());
        // Reads the status again so the panel redraws from the changed state.
        ASSERT_TRUE(readStatusAgain());
        EXPECT_EQ(picture().colorOf(c.state), c.stateColor);
        expectLayout(panel(), c.layout);
        // Whenever the settings toggle is disabled, the row must also be collapsed.
        if (!c.layout.settingEnabled) {
            EXPECT_TRUE(panel().settingRowCollapsed());
        }
    }
}

TEST_F(OperatorWindowsTest, CancellingAReservationSendsTheStop) {
    // The reservation is set before connecting, so the first status read already shows it.
    auto& state = logger->engine().state();
    state.operation = sim::OperatingState::Stopped;
    state.reservation.registered = true;
    state.reservation.dueLoggerSecond = logger->engine().loggerSecond() + 2 * 86400;
    ASSERT_TRUE(plugInAndConnect());
    // Cleared so that only what the click sends is checked.
    lines.clear();
    panel().recordingButton(1)->click();
    // Waits until something has been sent and the fixture is idle again.
    ASSERT_TRUE(waitFor([this] { return !lines.isEmpty() && idle(); }));
    // The first line sent must be exactly this; afterwards the simulated logger has no reservation
    // and Log 1 offers a plain download.
    EXPECT_EQ(lines.first(), QStringLiteral("17"));
    EXPECT_FALSE(logger->engine().state().reservation.registered);
    EXPECT_EQ(panel().recordingButton(1)->text(), Texts::download());
}

TEST_F(OperatorWindowsTest, RunningRealTimeMeasurementShowsItsNotice) {
    ASSERT_TRUE(plugInAndConnect());
    FakeRealTime realtime;
    realtime.running = true;
    // The panel and the main window each get the control; both are reset to nullptr at the end,
    // before the local realtime is destroyed.
    panel().setRealTimeControl(&realtime);
    mainWindow().setRealTimeControl(&realtime);
    // Redraws at once instead of waiting for a status read.
    panel().updateStatusDisplay();

    // While a measurement runs, the single notice replaces all status lines.
    ASSERT_EQ(picture().printed().size(), 1u);
    EXPECT_EQ(picture().printed()[0].text, Texts::realTimeMeasuring());
    EXPECT_EQ(picture().printed()[0].color, kStatusRed);
    // Only Real is on, and its caption offers to stop the measurement.
    expectLayout(panel(), {Texts::download(), false, false, false, false, Texts::stopMeasurement(), true});
    // The settings menu is off while the measurement runs.
    mainWindow().checkWindows();
    EXPECT_FALSE(mainWindow().menus().settingsAction->isEnabled());

    panel().realTimeButton()->click();
    EXPECT_EQ(realtime.ends, 1);
    panel().setRealTimeControl(nullptr);
    mainWindow().setRealTimeControl(nullptr);
}

TEST_F(OperatorWindowsTest, BatteryAtTwoAndAHalfVoltsBlocksTheRecordStart) {
    auto& state = logger->engine().state();
    state.operation = sim::OperatingState::Stopped;
    state.downloaded = true;
    // A voltage of 2.5 V.
    state.batteryVolts = 2.5; // the logger itself still reports a normal battery
    ASSERT_TRUE(plugInAndConnect());
    // The logger reports a normal battery, yet the panel shows the replace-battery line in red, so
    // the panel's judgement comes from the voltage.
    ASSERT_EQ(appStatus().currentStatus()->batteryState, BatteryState::Normal);
    EXPECT_EQ(picture().colorOf(Texts::replaceBattery()), kStatusRed);

    // Counts the requests to open the recording settings; the battery box must stop the start
    // before any request.
    QSignalSpy settings(&panel(), &OperationPanel::recordingSettingsRequested);
    panel().recordingButton(0)->click();
    const QList<QMessageBox*> boxes = shownMessageBoxes(mainWindow());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0]->text(), Texts::replaceBattery());
    EXPECT_EQ(boxes[0]->windowTitle(), appName());
    boxButton(boxes[0], QMessageBox::Ok)->click();
    // Waits until the box has gone before checking that no request followed.
    EXPECT_TRUE(waitFor([this] { return shownMessageBoxes(mainWindow()).isEmpty(); }));
    EXPECT_EQ(settings.count(), 0);
}

TEST_F(OperatorWindowsTest, RecordStartAsksFirstOnlyForDataNeverDownloaded) {
    struct Case {
        const char* name;
        bool downloaded;
        bool emptyMemory;
        bool asks;
    };
    // The question comes only when recorded points exist that were never downloaded; with the
    // pointer and loop count at zero, the memory counts as empty whatever the flag says.
    const Case cases[] = {
        {"points never downloaded", false, false, true},
        {"points downloaded", true, false, false},
        {"no points, flag not downloaded", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& state = logger->engine().state();
        state.operation = sim::OperatingState::Stopped;
        state.downloaded = c.downloaded;
        // The empty-memory case is last; because the state is shared, any case added after it
        // would inherit the empty memory.
        if (c.emptyMemory) {
            state.memoryPointer = 0;
            state.loopCount = 0;
        }
        // Only the first case connects; later cases reread the status on the same connection.
        if (!appStatus().isConnected())
            ASSERT_TRUE(plugInAndConnect());
        else
            ASSERT_TRUE(readStatusAgain());
        QSignalSpy settings(&panel(), &OperationPanel::recordingSettingsRequested);
        panel().recordingButton(0)->click();
        const QList<QMessageBox*> boxes = shownMessageBoxes(mainWindow());
        ASSERT_EQ(boxes.size(), c.asks ? 1 : 0);
        if (c.asks) {
            // The question's three texts are joined with single newlines.
            EXPECT_EQ(boxes[0]->text(), Texts::notDownloadedDataExists() + "\n" + Texts::startLosesOldData() +
                                            "\n" + Texts::askDownload());
            EXPECT_EQ(boxes[0]->windowTitle(), appName());
            // No: the record start goes on.
            boxButton(boxes[0], QMessageBox::No)->click();
        }
        // In every case, after the question or without one, exactly one settings request follows,
        // in record-start mode.
        ASSERT_EQ(settings.count(), 1);
        EXPECT_EQ(settings[0][0].value<OperationPanel::SettingMode>(),
                  OperationPanel::SettingMode::RecordStart);
    }
}

TEST_F(OperatorWindowsTest, YesToTheDownloadQuestionStopsAndDownloads) {
    auto& state = logger->engine().state();
    state.operation = sim::OperatingState::Stopped;
    state.downloaded = false;
    ASSERT_TRUE(plugInAndConnect());
    lines.clear();
    panel().recordingButton(0)->click();
    const QList<QMessageBox*> boxes = shownMessageBoxes(mainWindow());
    ASSERT_EQ(boxes.size(), 1);
    boxButton(boxes[0], QMessageBox::Yes)->click();
    // The wait allows up to 60 s because the whole download must finish; the first line sent is
    // the same as for cancelling a reservation.
    ASSERT_TRUE(waitFor([this] { return lines.contains(QStringLiteral("48 01")) && idle(); }, 60'000));
    EXPECT_EQ(lines.first(), QStringLiteral("17"));
}

// Esc (or the close button) on the download question calls the start off: no
// usage question, no download, nothing sent.
TEST_F(OperatorWindowsTest, EscOnTheDownloadQuestionStopsThere) {
    auto& state = logger->engine().state();
    state.operation = sim::OperatingState::Stopped;
    state.downloaded = false;
    ASSERT_TRUE(plugInAndConnect());
    lines.clear();
    QSignalSpy settings(&panel(), &OperationPanel::recordingSettingsRequested);
    panel().recordingButton(0)->click();
    const QList<QMessageBox*> boxes = shownMessageBoxes(mainWindow());
    ASSERT_EQ(boxes.size(), 1);
    // In a QMessageBox, Esc activates the Cancel button, so the box must have one for this test to
    // mean anything.
    ASSERT_NE(boxButton(boxes[0], QMessageBox::Cancel), nullptr);
    QTest::keyClick(boxes[0], Qt::Key_Escape);
    EXPECT_TRUE(waitFor([this] { return shownMessageBoxes(mainWindow()).isEmpty(); }));
    // A predicate that never holds simply waits 300 ms, giving any late reaction time to appear
    // before the checks.
    waitFor([] { return false; }, 300);
    EXPECT_EQ(settings.count(), 0);
    EXPECT_TRUE(lines.isEmpty());
    // The start button stays usable after the start is called off.
    EXPECT_TRUE(panel().recordingButton(0)->isEnabled());
}

TEST_F(OperatorWindowsTest, SettingsToggleShowsAndHidesTheRow) {
    logger->engine().state().operation = sim::OperatingState::Stopped;
    ASSERT_TRUE(plugInAndConnect());
    // Activating the window and focusing the panel's sub-window lets the hasFocus checks below
    // hold.
    QApplication::setActiveWindow(&mainWindow());
    mainWindow().operationPanelWindow()->setFocus();
    // The sub-window's height while collapsed, used to measure the growth.
    const int collapsedWindow = mainWindow().operationPanelWindow()->height();

    panel().settingsToggleButton()->click();
    EXPECT_FALSE(panel().settingRowCollapsed());
    EXPECT_EQ(panel().settingsToggleButton()->text(), Texts::settingsShown());
    EXPECT_TRUE(panel().settingRow()->isVisibleTo(&panel()));
    EXPECT_EQ(panel().height(), panel().expandedHeight());
    // The sub-window grows by the same amount as the panel.
    EXPECT_EQ(mainWindow().operationPanelWindow()->height() - collapsedWindow,
              panel().expandedHeight() - panel().collapsedHeight());
    // That growth is kSettingRowTwips converted vertically, within 1 px.
    EXPECT_NEAR(panel().expandedHeight() - panel().collapsedHeight(),
                twipsToPixels(OperationPanel::kSettingRowTwips, &panel(), Qt::Vertical), 1.0);
    // Expanding moves the focus to the first button of the row; collapsing moves it back to
    // Update.
    EXPECT_TRUE(panel().clockSetButton()->hasFocus());
    // The four buttons of the row side by side at equal steps, inside the row; no
    // alarm button for a logger without alarms.
    const QPushButton* row[] = {panel().clockSetButton(), panel().recognitionNameSetButton(),
                                panel().recordModeSetButton(), panel().intervalSetButton()};
    // The step is taken from the first two buttons; since it is larger than a button's width, the
    // buttons leave gaps and never overlap.
    const int step = row[1]->x() - row[0]->x();
    EXPECT_GT(step, row[0]->width());
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(row[i]->x() - row[i - 1]->x(), step);
        EXPECT_EQ(row[i]->y(), row[0]->y());
        EXPECT_TRUE(row[i]->isVisible());
    }
    EXPECT_GT(row[0]->x(), 0);
    EXPECT_LE(row[3]->geometry().right(), panel().settingRow()->width());
    EXPECT_FALSE(panel().alarmSetButton()->isVisibleTo(&panel()));

    panel().settingsToggleButton()->click();
    EXPECT_TRUE(panel().settingRowCollapsed());
    EXPECT_EQ(panel().settingsToggleButton()->text(), Texts::settingsHidden());
    EXPECT_FALSE(panel().settingRow()->isVisibleTo(&panel()));
    EXPECT_EQ(mainWindow().operationPanelWindow()->height(), collapsedWindow);
    EXPECT_TRUE(panel().refreshButton()->hasFocus());
}

TEST_F(OperatorWindowsTest, CloseBoxHidesThePanelAndTheMenuBringsItBack) {
    ASSERT_TRUE(plugInAndConnect());
    QMdiSubWindow* window = mainWindow().operationPanelWindow();
    // The number of printed entries, to show later that bringing the panel back does not redraw
    // it.
    const auto drawing = picture().printed().size();
    ASSERT_TRUE(waitFor([&] { return mainWindow().windowList().contains(window); }));

    // Closing only hides the sub-window; the same pointer is still used afterwards.
    window->close();
    EXPECT_TRUE(window->isHidden());
    EXPECT_TRUE(waitFor([&] { return !mainWindow().windowList().contains(window); }));

    // The menu shows the same sub-window again, and it comes first in the window list.
    mainWindow().menus().showPanelAction->trigger();
    EXPECT_FALSE(window->isHidden());
    EXPECT_EQ(mainWindow().operationPanelWindow(), window);
    EXPECT_EQ(picture().printed().size(), drawing);
    EXPECT_TRUE(waitFor(
        [&] { return !mainWindow().windowList().isEmpty() && mainWindow().windowList().first() == window; }));
}

TEST_F(OperatorWindowsTest, UnpluggingReturnsToNotConnected) {
    ASSERT_TRUE(plugInAndConnect());
    logger->unplug();
    ASSERT_TRUE(waitFor([this] { return !appStatus().isConnected(); }));
    ASSERT_GE(picture().printed().size(), 2u);
    EXPECT_EQ(picture().printed()[0].text, Texts::notConnected());
    expectLayout(panel(), {Texts::download(), false, false, false, false, Texts::startMeasurement(), false});
    // The last status is kept.
    EXPECT_TRUE(appStatus().currentStatus().has_value());
    EXPECT_TRUE(mainWindow().isMainWindowEnabled());
}

} // namespace
} // namespace talix::test
