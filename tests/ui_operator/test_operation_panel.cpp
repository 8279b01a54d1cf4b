// The operation panel on the running application against the simulated logger:
// the state without a logger, the status lines, the Log layouts and the Real
// frame of each logger state, the battery check and the record-start question.
#include "operator_test_support.h"

#include "core/lang_japanese.h"
#include "device/real_time_hooks.h"
#include "ui/display/twips.h"
#include "ui/operator/main_form_menus.h"
#include "ui/operator/talix_status_lines.h"

#include <QAction>
#include <QGroupBox>
#include <QMdiSubWindow>

#include <cmath>

namespace talix::test {
namespace {

// Implements RealTimeHooks with a running flag the test sets directly, so the panel sees a
// real-time measurement in progress without one being started.
struct FakeRealTime : RealTimeHooks {
    bool running = false;
    int ends = 0;
    bool IsRealTimeRunning() const override { return running; }
    // Counts each end request and clears running, so a test can check that one click on the Real
    // button produced exactly one call.
    void RealEnd() override {
        ++ends;
        running = false;
    }
    // Samples passed in are dropped; the unique_ptr is destroyed when the call returns.
    void DataAdd_(std::unique_ptr<Class_AllData>) override {}
};

// What the panel shows of its buttons.
struct Layout {
    // Caption of LogCommand(1), the only Log button whose caption changes between layouts; the
    // caption of LogCommand(0) is checked separately in ExpectLayout.
    QString log1Caption;
    bool log0Enabled;
    bool log1Enabled;
    // Enabled state of TALIXInfoCommand, the update button.
    bool updateEnabled;
    bool settingEnabled;
    QString realCaption;
    // Enabled state of RealCommand; ExpectLayout also requires RealFrame to match it.
    bool realEnabled;
};

// Builds the Layout positionally, so the argument order must follow the field order above;
// swapping two bool fields in the struct would silently swap their values here.
Layout LayoutOf(TALIXBaseForm& panel) {
    // isEnabledTo: the state the layout set, whatever a running job did to the window.
    const auto on = [&panel](QWidget* w) { return w->isEnabledTo(&panel); };
    return Layout{panel.LogCommand(1)->text(),  on(panel.LogCommand(0)),    on(panel.LogCommand(1)),
                  on(panel.TALIXInfoCommand()), on(panel.SettingCommand()), panel.RealCommand()->text(),
                  on(panel.RealCommand())};
}

// Compares field by field so a failure names the field that differs; the LogCommand(0) caption and
// the RealFrame title are the same in every state.
void ExpectLayout(TALIXBaseForm& panel, const Layout& expected) {
    const Layout actual = LayoutOf(panel);
    EXPECT_EQ(actual.log1Caption, expected.log1Caption);
    EXPECT_EQ(panel.LogCommand(0)->text(), Lang().LANG_0082());
    EXPECT_EQ(actual.log0Enabled, expected.log0Enabled);
    EXPECT_EQ(actual.log1Enabled, expected.log1Enabled);
    EXPECT_EQ(actual.updateEnabled, expected.updateEnabled);
    EXPECT_EQ(actual.settingEnabled, expected.settingEnabled);
    EXPECT_EQ(actual.realCaption, expected.realCaption);
    EXPECT_EQ(actual.realEnabled, expected.realEnabled);
    // The Real frame's enabled state follows the Real button in every layout.
    EXPECT_EQ(panel.RealFrame()->isEnabledTo(&panel), expected.realEnabled);
    EXPECT_EQ(panel.RealFrame()->title(), Lang().LANG_0062());
}

TEST_F(OperatorWindowsTest, WithoutLoggerShowsNotConnectedAndDisabledLayout) {
    // A few detection ticks with nothing plugged in change nothing.
    QSignalSpy ticks(Main().HardCheckTimer(), &QTimer::timeout);
    // Waits for at least three HardCheckTimer timeouts, so detection has run several times with
    // nothing plugged in before anything is checked.
    ASSERT_TRUE(WaitFor([&] { return ticks.count() >= 3; }));
    EXPECT_FALSE(Status().IsConnected());
    // Nothing was recorded in lines, because there was no logger to talk to.
    EXPECT_TRUE(lines.isEmpty());

    const auto& printed = Picture().Printed();
    // Exactly one text is drawn when no logger is connected.
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].text, Lang().LANG_0116());
    EXPECT_EQ(printed[0].color, QColor(Qt::black));
    // Centred on the surface.
    const double width = Picture().TextWidth(printed[0].text);
    // Centred means x = (surface width - text width) / 2; for example, a 400 px surface and 100 px
    // text give x = 150. The tolerance of 1 allows for rounding.
    EXPECT_NEAR(printed[0].topLeft.x(), (Picture().width() - width) / 2.0, 1.0);
    EXPECT_NEAR(printed[0].topLeft.y(), (Picture().height() - Picture().TextHeight()) / 2.0, 1.0);

    const Class_LangageJapanese& lang = Lang();
    // Every button is off, and Log 1 and Real show their default captions.
    ExpectLayout(Panel(), {lang.LANG_0042(), false, false, false, false, lang.LANG_0103(), false});
    EXPECT_FALSE(Panel().LogFrame()->isEnabled());
    // The settings row starts collapsed.
    EXPECT_TRUE(Panel().SettingRowCollapsed());
    EXPECT_TRUE(Panel().SettingFrame()->isHidden());
    // The collapsed height is the panel's starting height, before any toggle.
    EXPECT_EQ(Panel().height(), Panel().CollapsedHeight());
    EXPECT_EQ(Panel().SettingCommand()->text(), lang.LANG_0008());
    EXPECT_EQ(Panel().windowTitle(), lang.LANG_0020());
}

TEST_F(OperatorWindowsTest, PluggedInLoggerShowsItsStatusLines) {
    ASSERT_TRUE(PlugInAndConnect());
    const Class_LangageJapanese& lang = Lang();
    // The demo logger: a ZR-30V recording in a loop with its power case.
    EXPECT_EQ(Picture().ColorOf(QStringLiteral("ZR-30V")), QColor(Qt::black));
    EXPECT_EQ(Picture().ColorOf(QStringLiteral("ENG1")), QColor(Qt::black));
    EXPECT_EQ(Picture().ColorOf(lang.LANG_OPE_USE()), QColor(Qt::black));
    EXPECT_EQ(Picture().ColorOf(lang.Lang_RECODING()), kStatusRed);
    // An invalid color means the not-connected text was not drawn at all.
    EXPECT_TRUE(Picture().ColorOf(lang.LANG_0116()).isValid() == false);
    // While the logger records, only Log 1 and the update button are enabled.
    ExpectLayout(Panel(), {lang.LANG_0080(), false, true, true, false, lang.LANG_0103(), false});

    // Labels end 400 twips left of the middle, values start 200 twips left of it.
    const auto& printed = Picture().Printed();
    // The label is found by its text; the next entry in Printed is taken as its value, so these
    // checks depend on the order in which label and value are drawn.
    const auto at = std::find_if(printed.begin(), printed.end(),
                                 [&](const auto& p) { return p.text == lang.INFOMATION_NAME(); });
    ASSERT_NE(at, printed.end());
    const double middle = Picture().width() / 2.0;
    // The label's right edge is its x plus its width. A twip is 1/1440 inch, so at 96 dpi 400
    // twips is about 26.7 px left of the middle.
    EXPECT_NEAR(at->topLeft.x() + Picture().TextWidth(at->text), middle - TwipsToPixels(400, &Picture()),
                0.5);
    EXPECT_NEAR(std::next(at)->topLeft.x(), middle - TwipsToPixels(200, &Picture()), 0.5);
    EXPECT_EQ(std::next(at)->topLeft.y(), at->topLeft.y());
    // The first status line starts at the very top of the surface.
    EXPECT_EQ(at->topLeft.y(), 0.0);
    // Everything drawn stays above the update button.
    for (const auto& p : printed)
        EXPECT_LE(p.topLeft.y() + Picture().TextHeight(), Panel().TALIXInfoCommand()->geometry().top())
            << p.text.toStdString();
}

TEST_F(OperatorWindowsTest, EachLoggerStateSetsItsLogLayoutAndRealFrame) {
    ASSERT_TRUE(PlugInAndConnect());
    const Class_LangageJapanese& lang = Lang();
    struct Case {
        const char* name;
        std::function<void(sim::LoggerState&)> set;
        QString state;
        QColor stateColor;
        Layout layout;
    };
    const Case cases[] = {
        {"stopped",
         [](sim::LoggerState& s) { s.operation = sim::OperatingState::Stopped; },
         lang.Lang_REC_STOP(),
         Qt::black,
         {lang.LANG_0042(), true, true, true, true, lang.LANG_0103(), true}},
        {"paused",
         [](sim::LoggerState& s) { s.operation = sim::OperatingState::Paused; },
         lang.Lang_TEMP_STOP(),
         kStatusRed,
         {lang.LANG_0080(), false, true, true, false, lang.LANG_0103(), false}},
        {"recording",
         [](sim::LoggerState& s) { s.operation = sim::OperatingState::Recording; },
         lang.Lang_RECODING(),
         kStatusRed,
         {lang.LANG_0080(), false, true, true, false, lang.LANG_0103(), false}},
        {"reservation",
         [this](sim::LoggerState& s) {
             // A Stopped logger with a registered reservation due two days (2 * 86400 s) ahead of
             // the logger's clock.
             s.operation = sim::OperatingState::Stopped;
             s.reservation.registered = true;
             s.reservation.dueLoggerSecond = logger->engine().loggerSecond() + 2 * 86400;
         },
         lang.Lang_RESERVING(),
         kStatusGreen,
         {lang.LANG_0118(), false, true, true, false, lang.LANG_0103(), false}},
    };
    // All cases change the same simulated state in turn and nothing is reset between them; the
    // reservation case comes last, so its registered flag never reaches the other cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(logger->engine().state());
        // Reads the status again so the panel redraws from the changed state.
        ASSERT_TRUE(ReadStatusAgain());
        EXPECT_EQ(Picture().ColorOf(c.state), c.stateColor);
        ExpectLayout(Panel(), c.layout);
        // Whenever the settings button is disabled, the settings row must also be collapsed.
        if (!c.layout.settingEnabled) {
            EXPECT_TRUE(Panel().SettingRowCollapsed());
        }
    }
}

// The reservation is set before connecting, so the first status read already shows it.
TEST_F(OperatorWindowsTest, CancellingAReservationSendsTheStop) {
    auto& state = logger->engine().state();
    state.operation = sim::OperatingState::Stopped;
    state.reservation.registered = true;
    state.reservation.dueLoggerSecond = logger->engine().loggerSecond() + 2 * 86400;
    ASSERT_TRUE(PlugInAndConnect());
    // Clearing lines leaves only what the click produces.
    lines.clear();
    Panel().LogCommand(1)->click();
    // Waits both for a recorded line and for Idle, so the reservation flag and the caption are
    // checked after the exchange has finished.
    ASSERT_TRUE(WaitFor([this] { return !lines.isEmpty() && Idle(); }));
    EXPECT_EQ(lines.first(), QStringLiteral("17"));
    EXPECT_FALSE(logger->engine().state().reservation.registered);
    // Once the reservation is gone, Log 1 goes back to the caption of a stopped logger.
    EXPECT_EQ(Panel().LogCommand(1)->text(), Lang().LANG_0042());
}

TEST_F(OperatorWindowsTest, RunningRealTimeMeasurementShowsItsNotice) {
    ASSERT_TRUE(PlugInAndConnect());
    FakeRealTime realtime;
    realtime.running = true;
    // Both the panel and the main window get the hooks, because each asks them separately whether
    // a run is going on.
    Panel().SetRealTimeHooks(&realtime);
    Main().SetRealTimeHooks(&realtime);
    // Forces a redraw, since setting the hooks alone does not change what is drawn.
    Panel().UpdateTALIXInfomation();

    const Class_LangageJapanese& lang = Lang();
    ASSERT_EQ(Picture().Printed().size(), 1u);
    EXPECT_EQ(Picture().Printed()[0].text, lang.LANG_0065());
    EXPECT_EQ(Picture().Printed()[0].color, kStatusRed);
    // Only the Real button stays enabled, with a different caption, so the user can end the run.
    ExpectLayout(Panel(), {lang.LANG_0042(), false, false, false, false, lang.LANG_0105(), true});
    // The settings menu is off while the measurement runs.
    Main().WindowCheckTimer_Timer();
    EXPECT_FALSE(Main().Menus().MENU_TOOL_APP_SETTING->isEnabled());

    Panel().RealCommand()->click();
    EXPECT_EQ(realtime.ends, 1);
    // The hooks are cleared before realtime, a local, goes out of scope, so neither window keeps a
    // pointer to it.
    Panel().SetRealTimeHooks(nullptr);
    Main().SetRealTimeHooks(nullptr);
}

TEST_F(OperatorWindowsTest, BatteryAtTwoAndAHalfVoltsBlocksTheRecordStart) {
    auto& state = logger->engine().state();
    state.operation = sim::OperatingState::Stopped;
    state.downloaded = true;
    state.batteryVolts = 2.5; // the logger itself still reports a normal battery
    ASSERT_TRUE(PlugInAndConnect());
    ASSERT_EQ(Status().GetCurrentStatus()->HARDSTAT_STATE_OF_BATTERY, 9);
    EXPECT_EQ(Picture().ColorOf(Lang().LANG_0108()), kStatusRed);

    // The spy counts record-start requests; the battery message must stop the record start before
    // any request is emitted.
    QSignalSpy settings(&Panel(), &TALIXBaseForm::RecordingSettingsRequested);
    Panel().LogCommand(0)->click();
    const QList<QMessageBox*> boxes = ShownMessageBoxes(Main());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0]->text(), Lang().LANG_0108());
    EXPECT_EQ(boxes[0]->windowTitle(), AppName());
    BoxButton(boxes[0], QMessageBox::Ok)->click();
    // The box must actually close once OK is clicked, before the request count is read.
    EXPECT_TRUE(WaitFor([this] { return ShownMessageBoxes(Main()).isEmpty(); }));
    EXPECT_EQ(settings.count(), 0);
}

TEST_F(OperatorWindowsTest, RecordStartAsksFirstOnlyForDataNeverDownloaded) {
    struct Case {
        const char* name;
        bool downloaded;
        bool emptyMemory;
        bool asks;
    };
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
        if (c.emptyMemory) {
            state.memoryPointer = 0;
            state.loopCount = 0;
        }
        // Only the first case connects; later cases re-read the status so the changed flags reach
        // it. The empty-memory case comes last because its zeroed pointer and loop count are never
        // restored.
        if (!Status().IsConnected())
            ASSERT_TRUE(PlugInAndConnect());
        else
            ASSERT_TRUE(ReadStatusAgain());
        // A new spy for each case, so every count starts at zero.
        QSignalSpy settings(&Panel(), &TALIXBaseForm::RecordingSettingsRequested);
        Panel().LogCommand(0)->click();
        const QList<QMessageBox*> boxes = ShownMessageBoxes(Main());
        ASSERT_EQ(boxes.size(), c.asks ? 1 : 0);
        if (c.asks) {
            const Class_LangageJapanese& lang = Lang();
            // The question is three texts joined by newlines.
            EXPECT_EQ(boxes[0]->text(), lang.LANG_0069() + "\n" + lang.LANG_0079() + "\n" + lang.LANG_0043());
            EXPECT_EQ(boxes[0]->windowTitle(), AppName());
            // No: the record start goes on.
            BoxButton(boxes[0], QMessageBox::No)->click();
        }
        // In every case, asked or not, exactly one settings request follows, in RecStartSet mode.
        ASSERT_EQ(settings.count(), 1);
        EXPECT_EQ(settings[0][0].value<TALIXBaseForm::SettingMode>(),
                  TALIXBaseForm::SettingMode::RecStartSet);
    }
}

TEST_F(OperatorWindowsTest, YesToTheDownloadQuestionStopsAndDownloads) {
    auto& state = logger->engine().state();
    state.operation = sim::OperatingState::Stopped;
    state.downloaded = false;
    ASSERT_TRUE(PlugInAndConnect());
    lines.clear();
    Panel().LogCommand(0)->click();
    const QList<QMessageBox*> boxes = ShownMessageBoxes(Main());
    ASSERT_EQ(boxes.size(), 1);
    BoxButton(boxes[0], QMessageBox::Yes)->click();
    // Downloading can take long, hence the 60 s limit; the test waits for the "48 01" line and for
    // Idle.
    ASSERT_TRUE(WaitFor([this] { return lines.contains(QStringLiteral("48 01")) && Idle(); }, 60'000));
    // The first recorded line after Yes is "17", the same line a reservation cancel begins with.
    EXPECT_EQ(lines.first(), QStringLiteral("17"));
}

TEST_F(OperatorWindowsTest, SettingsToggleShowsAndHidesTheRow) {
    logger->engine().state().operation = sim::OperatingState::Stopped;
    ASSERT_TRUE(PlugInAndConnect());
    // The main window is made active and the sub-window is focused so the focus checks below mean
    // something.
    QApplication::setActiveWindow(&Main());
    Main().OperationPanelWindow()->setFocus();
    const int collapsedWindow = Main().OperationPanelWindow()->height();

    Panel().SettingCommand()->click();
    EXPECT_FALSE(Panel().SettingRowCollapsed());
    EXPECT_EQ(Panel().SettingCommand()->text(), Lang().LANG_0006());
    EXPECT_TRUE(Panel().SettingFrame()->isVisibleTo(&Panel()));
    EXPECT_EQ(Panel().height(), Panel().ExpandedHeight());
    // The sub-window grows by exactly as much as the panel does.
    EXPECT_EQ(Main().OperationPanelWindow()->height() - collapsedWindow,
              Panel().ExpandedHeight() - Panel().CollapsedHeight());
    // The growth is the settings row's height in twips converted vertically, within 1 pixel.
    EXPECT_NEAR(Panel().ExpandedHeight() - Panel().CollapsedHeight(),
                TwipsToPixels(TALIXBaseForm::kSettingRowTwips, &Panel(), Qt::Vertical), 1.0);
    // Opening the row moves focus to its first button.
    EXPECT_TRUE(Panel().ClockSetCommand()->hasFocus());
    // The three buttons of the row at their design places.
    EXPECT_NEAR(Panel().RecoNameSetCommand()->x() - Panel().ClockSetCommand()->x(),
                TwipsToPixels(2040, &Panel()), 1);
    EXPECT_EQ(Panel().ClockSetCommand()->y(), Panel().RecModeSetCommand()->y());

    Panel().SettingCommand()->click();
    EXPECT_TRUE(Panel().SettingRowCollapsed());
    EXPECT_EQ(Panel().SettingCommand()->text(), Lang().LANG_0008());
    EXPECT_FALSE(Panel().SettingFrame()->isVisibleTo(&Panel()));
    EXPECT_EQ(Main().OperationPanelWindow()->height(), collapsedWindow);
    // Closing the row moves focus back to the update button.
    EXPECT_TRUE(Panel().TALIXInfoCommand()->hasFocus());
}

TEST_F(OperatorWindowsTest, CloseBoxHidesThePanelAndTheMenuBringsItBack) {
    ASSERT_TRUE(PlugInAndConnect());
    QMdiSubWindow* window = Main().OperationPanelWindow();
    // Remembers how many texts were drawn, so reopening can be shown to add no drawing.
    const auto drawing = Picture().Printed().size();
    // The panel must be listed before closing, so its removal from the list can be observed.
    ASSERT_TRUE(WaitFor([&] { return Main().WindowList().contains(window); }));

    // The close box hides the sub-window instead of destroying it, so the same pointer stays valid
    // for the checks below.
    window->close();
    EXPECT_TRUE(window->isHidden());
    EXPECT_TRUE(WaitFor([&] { return !Main().WindowList().contains(window); }));

    // The menu action shows the same sub-window again rather than creating a new one.
    Main().Menus().MuneTALIXControl->trigger();
    EXPECT_FALSE(window->isHidden());
    EXPECT_EQ(Main().OperationPanelWindow(), window);
    EXPECT_EQ(Picture().Printed().size(), drawing);
    // The reopened panel comes back at the front of the window list.
    EXPECT_TRUE(
        WaitFor([&] { return !Main().WindowList().isEmpty() && Main().WindowList().first() == window; }));
}

TEST_F(OperatorWindowsTest, UnpluggingReturnsToNotConnected) {
    ASSERT_TRUE(PlugInAndConnect());
    // Unplugging is seen through detection, so the test waits for the connection to drop instead
    // of checking at once.
    logger->unplug();
    ASSERT_TRUE(WaitFor([this] { return !Status().IsConnected(); }));
    ASSERT_EQ(Picture().Printed().size(), 1u);
    EXPECT_EQ(Picture().Printed()[0].text, Lang().LANG_0116());
    const Class_LangageJapanese& lang = Lang();
    ExpectLayout(Panel(), {lang.LANG_0042(), false, false, false, false, lang.LANG_0103(), false});
    // The last status is kept.
    EXPECT_TRUE(Status().GetCurrentStatus().has_value());
    // A disconnect does not disable the main window.
    EXPECT_TRUE(Main().IsMainWindowEnabled());
}

} // namespace
} // namespace talix::test
