// Setting a logger up from the operation panel: each button opens the recording
// settings dialog in its layout, OK sends exactly the lines of its job and the
// panel shows the logger's new status; cancel sends nothing. Also the
// usage-mode question, the name and reservation checks and the busy pointer.
#include "support/operator_test_support.h"

#include "core/day_time.h"
#include "core/format.h"
#include "core/texts.h"
#include "device/logger_job.h"
#include "model/recording_request.h"
#include "ui/main_window/recording_setup.h"
#include "ui/recording/reservation_box.h"
#include "ui/recording/usage_mode_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>

namespace talix::test {
namespace {

using Layout = RecordingSettingsDialog::Layout;

// The lines of a status read of the voltage logger (no alarms, usage modes).
const QStringList kStatusRead = {"00", "02", "12", "13", "15", "23", "42",
                                 "44", "45", "47", "49", "50", "61", "62"};

// Types a text as key presses carrying their characters (also characters that
// have no key of their own, as an input method delivers them).
void typeText(QWidget* target, const QString& text) {
    for (const QChar c : text) {
        // Key_unknown with the character as the event's text: the receiver sees only the text, so
        // characters that have no key, such as half-width kana, still arrive.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        // A release follows each press, so every press has its release, as real typing gives.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

class RecordingSettingsTest : public OperatorWindowsTest {
protected:
    // Set in the constructor, so the flag is already false when the base fixture's SetUp runs.
    RecordingSettingsTest() { demoRecording = false; }

    RecordingSetup& setup() { return talix->recordingSetup(); }

    RecordingSettingsDialog* openedDialog() {
        // The result of waitFor is ignored: after 5 s this returns null or a hidden dialog, and
        // the callers assert on it.
        waitFor([this] { return setup().dialog() != nullptr && setup().dialog()->isVisible(); }, 5000);
        return setup().dialog();
    }

    UsageModeDialog* openedQuestion() {
        waitFor([this] { return setup().usageQuestion() != nullptr && setup().usageQuestion()->isVisible(); },
                5000);
        return setup().usageQuestion();
    }

    // Clicks a button of the settings row, showing the row first as a user would.
    void clickSettingButton(QPushButton* button) {
        // click() works even on a hidden button, so the row is opened first to make the visibility
        // check below mean something.
        if (panel().settingRowCollapsed()) panel().settingsToggleButton()->click();
        ASSERT_TRUE(button->isVisible());
        button->click();
    }

    // Every line matches its pattern, in order, and no line more.
    static void expectLines(const QStringList& got, const QStringList& patterns) {
        // The sizes are asserted first, with every line in the message, so the loop never reads
        // past either list.
        ASSERT_EQ(got.size(), patterns.size()) << got.join(QLatin1Char('|')).toStdString();
        for (qsizetype i = 0; i < got.size(); ++i) {
            // anchoredPattern makes each pattern match the whole line: "01 [0-9A-F]{12}" takes
            // "01", a blank and exactly twelve hex digits.
            const QRegularExpression pattern(QRegularExpression::anchoredPattern(patterns[i]));
            EXPECT_TRUE(pattern.match(got[i]).hasMatch())
                << i << ": " << got[i].toStdString() << " !~ " << patterns[i].toStdString();
        }
    }

    // The message boxes shown over the main window or a dialog, newest last.
    QList<QMessageBox*> messages() {
        QList<QMessageBox*> shown;
        // Only visible top-level message boxes are collected; hidden ones that are not yet deleted
        // are skipped.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(top); box != nullptr && box->isVisible()) shown << box;
        return shown;
    }

    bool waitForMessage(const QString& text) {
        return waitFor([&] {
            for (QMessageBox* box : messages())
                if (box->text() == MainWindowDeviceUi::boxText(MainWindowDeviceUi::explained(text)))
                    return true;
            return false;
        });
    }

    void closeMessages() {
        for (QMessageBox* box : messages())
            box->done(QMessageBox::Ok);
    }
};

TEST_F(RecordingSettingsTest, EachSettingButtonOpensItsLayoutAndOkSendsItsSettingThenReadsTheStatus) {
    ASSERT_TRUE(plugInAndConnect());
    const struct {
        const char* what;
        // A member-function pointer to the panel's button of that case, called on panel() below.
        QPushButton* (OperationPanel::*button)() const;
        Layout layout;
        QString title;
        std::function<void(RecordingSettingsDialog&)> edit;
        // Each pattern is matched against the whole line, as in expectLines.
        QString line; // the setting's line before the status read
        std::function<void(const LoggerStatus&)> check;
    } cases[] = {
        {"clock", &OperationPanel::clockSetButton, Layout::Clock, Texts::clockSettings(),
         [](RecordingSettingsDialog&) {}, QStringLiteral("01 [0-9A-F]{12}"), [](const LoggerStatus&) {}},
        {"name", &OperationPanel::recognitionNameSetButton, Layout::RecognitionName,
         Texts::recognitionNameSettings(),
         [](RecordingSettingsDialog& d) {
             d.nameText()->selectAll();
             typeText(d.nameText(), QStringLiteral("ｱｲｳｴ"));
         },
         QStringLiteral("46 B1B2B3B4"),
         [](const LoggerStatus& s) { EXPECT_EQ(s.recognitionName, QStringLiteral("ｱｲｳｴ")); }},
        {"record mode", &OperationPanel::recordModeSetButton, Layout::RecordMode,
         Texts::recordModeSettings(), [](RecordingSettingsDialog& d) { d.loopChoice()->click(); },
         QStringLiteral("43 01"),
         [](const LoggerStatus& s) { EXPECT_EQ(s.recordModeSetting, RecordMode::Loop); }},
        {"interval", &OperationPanel::intervalSetButton, Layout::Interval, Texts::recordIntervalSettings(),
         [](RecordingSettingsDialog& d) {
             d.minutesChoice()->click();
             const int index = d.intervalList()->findData(5);
             d.intervalList()->setCurrentIndex(index);
             emit d.intervalList()->activated(index);
         },
         QStringLiteral("1C 0105"),
         [](const LoggerStatus& s) {
             EXPECT_EQ(s.recordInterval, 5);
             EXPECT_EQ(s.recordIntervalUnit, IntervalUnit::Minutes);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so only the lines of this case's job are compared.
        lines.clear();
        clickSettingButton((panel().*c.button)());
        RecordingSettingsDialog* dialog = openedDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->layout(), c.layout);
        EXPECT_EQ(dialog->windowTitle(), c.title);
        EXPECT_EQ(dialog->okButton()->text(), Texts::settings());
        // The usage-mode question is asked only before a recording start, never for a single
        // setting.
        EXPECT_EQ(setup().usageQuestion(), nullptr); // asked only before a recording start
        c.edit(*dialog);
        dialog->okButton()->click();
        // The done message comes before the job is over, so the test also waits for the job to be
        // idle before reading the lines.
        ASSERT_TRUE(waitForMessage(Texts::settingDone()));
        ASSERT_TRUE(waitFor([&] { return idle(); }));
        QStringList expected{c.line};
        expected += kStatusRead;
        expectLines(lines, expected);
        // The status the application read after the setting must show the edit.
        c.check(*appStatus().currentStatus());
        closeMessages();
    }
    // The voltage logger has no alarms, so no alarm button is shown.
    EXPECT_FALSE(panel().alarmSetButton()->isVisible()); // the voltage logger has no alarms
}

// The logger keeps no interval of its recorded points: a new interval over a
// recording never downloaded would re-time it. The panel's interval dialog asks
// first, and only the answer sends anything; a downloaded recording is not asked about.
TEST_F(RecordingSettingsTest, ANewIntervalOverARecordingNeverDownloadedAsksFirst) {
    enum class Reply { NotAsked, ChangeAnyway, Cancel, Escape, DownloadFirst };
    // The expected lines when the interval is changed: the interval line, then the full status
    // read.
    const QStringList change = QStringList{"1C 001E"} + kStatusRead;
    const struct {
        const char* name;
        bool downloaded;
        Reply reply;
        QStringList sent;
    } cases[] = {
        {"downloaded: no question", true, Reply::NotAsked, change},
        {"change anyway", false, Reply::ChangeAnyway, change},
        {"cancel", false, Reply::Cancel, {}},
        {"Esc", false, Reply::Escape, {}},
        {"download first: the interval stays", false, Reply::DownloadFirst,
         QStringList{"17"} + kStatusRead + QStringList{"21 000101F4", "48 01"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sim::LoggerState& state = logger->engine().state();
        // A memory pointer of 500 means points have been recorded; the downloaded flag decides
        // whether the question comes.
        state.memoryPointer = 500;
        state.downloaded = c.downloaded;
        // The first case connects; later cases read the status again so the application sees the
        // changed simulator state.
        ASSERT_TRUE(appStatus().isConnected() ? readStatusAgain() : plugInAndConnect());
        lines.clear();
        clickSettingButton(panel().intervalSetButton());
        RecordingSettingsDialog* dialog = openedDialog();
        ASSERT_NE(dialog, nullptr);
        dialog->secondsChoice()->click();
        const int index = dialog->intervalList()->findData(30);
        dialog->intervalList()->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, so the signal a user's choice gives is emitted
        // by hand.
        emit dialog->intervalList()->activated(index);
        dialog->okButton()->click();

        const auto asking = [this] {
            return setup().intervalQuestion() != nullptr && setup().intervalQuestion()->isVisible();
        };
        if (c.reply == Reply::NotAsked) {
            EXPECT_FALSE(asking());
        } else {
            ASSERT_TRUE(waitFor(asking));
            QMessageBox* box = setup().intervalQuestion();
            EXPECT_EQ(box->text(), IntervalChangeQuestion::text());
            EXPECT_EQ(box->windowTitle(), appName());
            // Yes is the download, the default; No changes the interval anyway.
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
            EXPECT_EQ(box->button(QMessageBox::Yes)->text(), Texts::download());
            EXPECT_EQ(box->button(QMessageBox::No)->text(), Texts::changeIntervalAnyway());
            EXPECT_TRUE(lines.isEmpty()); // nothing sent while it asks
            // Escape is expected to act like Cancel: nothing is sent.
            if (c.reply == Reply::Escape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                boxButton(box, c.reply == Reply::ChangeAnyway ? QMessageBox::No
                               : c.reply == Reply::Cancel     ? QMessageBox::Cancel
                                                              : QMessageBox::Yes)
                    ->click();
            ASSERT_TRUE(waitFor([&] { return !asking(); }));
        }
        if (c.sent.isEmpty()) {
            EXPECT_TRUE(idle()); // no job was started
        } else {
            // Up to 60 s, because the download-first case runs a whole download.
            ASSERT_TRUE(waitFor([&] { return lines.size() >= c.sent.size() && idle(); }, 60'000));
        }
        expectLines(lines, c.sent);
        // Only the cases that sent the interval line changed the logger to 30 seconds.
        EXPECT_EQ(logger->engine().state().interval.value, c.sent == change ? 30 : 10);
        // The simulator's interval goes back to 10 for the next case.
        state.interval = {0, 10};
        closeMessages();
    }
}

TEST_F(RecordingSettingsTest, ARecordingStartSendsUsageModeNameModeClockIntervalAndThePanelShowsIt) {
    ASSERT_TRUE(plugInAndConnect());
    lines.clear();
    // The first recording button asks the usage-mode question before the settings dialog opens.
    panel().recordingButton(0)->click();
    UsageModeDialog* question = openedQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->windowTitle(), Texts::usageMode());
    // The question offers the power-case mode as its default.
    EXPECT_TRUE(question->withPowerCaseChoice()->isChecked());
    question->aloneChoice()->click();
    question->okButton()->click();

    RecordingSettingsDialog* dialog = openedDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), Texts::startRecording());
    EXPECT_EQ(dialog->okButton()->text(), Texts::startRecording());
    EXPECT_FALSE(dialog->reserveSwitch()->isChecked());
    EXPECT_FALSE(dialog->reservationBox()->isEnabled());
    EXPECT_EQ(dialog->endDateSection()->title(), QStringLiteral("(30,000点日時)"));
    dialog->nameText()->selectAll();
    // The name holds four characters, so the X is dropped.
    typeText(dialog->nameText(), QStringLiteral("ENG2X")); // the fifth character is never taken
    EXPECT_EQ(dialog->nameText()->text(), QStringLiteral("ENG2"));
    dialog->loopChoice()->click();
    dialog->secondsChoice()->click();
    const int index = dialog->intervalList()->findData(10);
    dialog->intervalList()->setCurrentIndex(index);
    emit dialog->intervalList()->activated(index);
    dialog->okButton()->click();

    ASSERT_TRUE(waitFor([&] { return lines.contains(QStringLiteral("13")) && idle(); }));
    // The whole order of a start: usage mode, name, record mode, clock, interval, then the two
    // last lines.
    expectLines(lines, {"60 00", "46 454E4732", "43 01", "01 [0-9A-F]{12}", "11 000A", "42", "13"});
    const LoggerStatus now = *appStatus().currentStatus();
    EXPECT_EQ(now.operationState, OperationState::Recording);
    EXPECT_EQ(now.recognitionName, QStringLiteral("ENG2"));
    EXPECT_EQ(now.recordModeSetting, RecordMode::Loop);
    EXPECT_EQ(now.recordInterval, 10);
    EXPECT_EQ(now.recordIntervalUnit, IntervalUnit::Seconds);
    EXPECT_EQ(now.usageMode, UsageMode::Alone);
    EXPECT_EQ(now.downloadState, DownloadState::NotDownloaded);
    EXPECT_EQ(panel().recordingButton(1)->text(), Texts::stopAndDownload());
    EXPECT_FALSE(panel().recordingButton(0)->isEnabled());

    // What the logger itself reports afterwards.
    ASSERT_TRUE(readStatusAgain());
    const LoggerStatus read = *appStatus().currentStatus();
    EXPECT_EQ(read.operationState, OperationState::Recording);
    EXPECT_EQ(read.recognitionName, QStringLiteral("ENG2"));
    EXPECT_EQ(read.recordInterval, 10);
    EXPECT_EQ(read.usageMode, UsageMode::Alone);
}

TEST_F(RecordingSettingsTest, AReservedStartSendsTheReservationAndThePanelShowsItRegistered) {
    ASSERT_TRUE(plugInAndConnect());
    lines.clear();
    panel().recordingButton(0)->click();
    // The default answer is kept: with the power case.
    openedQuestion()->okButton()->click(); // with the power case
    RecordingSettingsDialog* dialog = openedDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->reserveSwitch()->click();
    ReservationBox* box = dialog->reservationBox();
    ASSERT_TRUE(box->isEnabled());
    // The proposal is the first ten minutes after the next whole minute; one step later.
    const ReservationWindow window = reservationWindow(nowDayNumber());
    // The window is computed again here, so half a minute of tolerance covers a minute boundary
    // passed since the dialog opened.
    EXPECT_NEAR(box->start(), window.proposed, kOneMinute / 2);
    // With no field selected the up arrow selects the minute and steps it by one: a proposal at
    // 10:30 becomes 10:31.
    box->upArrow()->click(); // nothing selected: the minute
    EXPECT_EQ(box->selectedField(), ReservationBox::Field::Minute);
    const CalendarTime wanted = splitDayNumber(box->start());
    EXPECT_EQ(wanted.minute % 10, 1);
    dialog->okButton()->click();

    // Six setting lines, then the status read.
    ASSERT_TRUE(waitFor([&] { return lines.size() >= 6 + kStatusRead.size() && idle(); }));
    // Day, hour and minute as two uppercase hex digits each: day 5, 14:31 gives "14 050E1F".
    const QString reservation = QStringLiteral("14 %1%2%3")
                                    .arg(wanted.day, 2, 16, QLatin1Char('0'))
                                    .arg(wanted.hour, 2, 16, QLatin1Char('0'))
                                    .arg(wanted.minute, 2, 16, QLatin1Char('0'))
                                    .toUpper();
    QStringList expected{"60 01", "46 20202020", "43 00", "01 [0-9A-F]{12}", reservation, "16 000A"};
    expected += kStatusRead;
    expectLines(lines, expected);
    const LoggerStatus now = *appStatus().currentStatus();
    EXPECT_EQ(now.reservationState, ReservationState::Registered);
    // A registered reservation leaves the logger stopped until its start time.
    EXPECT_EQ(now.operationState, OperationState::Stopped);
    EXPECT_EQ(panel().recordingButton(1)->text(), Texts::cancelReservation());
}

TEST_F(RecordingSettingsTest, CancellingSendsNothingAndARecordingStartSaysItDidNotStart) {
    ASSERT_TRUE(plugInAndConnect());
    lines.clear();
    // The usage-mode question cancelled, also by its close box.
    for (const bool closeBox : {false, true}) {
        panel().recordingButton(0)->click();
        UsageModeDialog* question = openedQuestion();
        ASSERT_NE(question, nullptr);
        if (closeBox)
            question->close();
        else
            question->cancelButton()->click();
        ASSERT_TRUE(waitForMessage(Texts::recordingNotStarted()));
        EXPECT_EQ(setup().dialog(), nullptr);
        closeMessages();
    }
    // The dialog's cancel: the record start says so, a setting closes silently.
    panel().recordingButton(0)->click();
    openedQuestion()->okButton()->click();
    openedDialog()->cancelButton()->click();
    ASSERT_TRUE(waitForMessage(Texts::recordingNotStarted()));
    closeMessages();
    clickSettingButton(panel().clockSetButton());
    openedDialog()->cancelButton()->click();
    // The result is ignored; the checks below show whether the dialog closed without a message.
    waitFor([this] { return setup().dialog() == nullptr; }, 2000);
    EXPECT_TRUE(messages().isEmpty());
    // Nothing at all was sent in this test, for any of the cancels.
    EXPECT_TRUE(lines.isEmpty()) << lines.join(QLatin1Char('|')).toStdString();
}

TEST_F(RecordingSettingsTest, ANameCharacterTheLoggerCannotHoldIsRefusedAndTheLastNameRestored) {
    ASSERT_TRUE(plugInAndConnect());
    const struct {
        const char16_t* typed;
        QString message;
    } cases[] = {
        {u"/", Texts::forbiddenNameCharacters() + QStringLiteral("\r\r\\ / : * ? \" < > |")},
        {u"ア", Texts::nameSingleByteOnly() + QStringLiteral("\r\rア")},
    };
    clickSettingButton(panel().recognitionNameSetButton());
    RecordingSettingsDialog* dialog = openedDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->nameText()->selectAll();
    typeText(dialog->nameText(), QStringLiteral("AB"));
    for (const auto& c : cases) {
        // end(false) puts the cursor after "AB" without a selection, so the typed character is
        // appended to it.
        dialog->nameText()->end(false);
        typeText(dialog->nameText(), QString::fromUtf16(c.typed));
        ASSERT_TRUE(waitForMessage(c.message));
        // The refused character is removed from both the shown text and the request.
        EXPECT_EQ(dialog->nameText()->text(), QStringLiteral("AB"));
        EXPECT_EQ(dialog->request().recognitionName, QStringLiteral("AB"));
        closeMessages();
    }
    dialog->cancelButton()->click();
}

TEST_F(RecordingSettingsTest, AReservationOutsideItsWindowIsRefusedResetAndNothingSent) {
    ASSERT_TRUE(plugInAndConnect());
    lines.clear();
    panel().recordingButton(0)->click();
    openedQuestion()->okButton()->click();
    RecordingSettingsDialog* dialog = openedDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->reserveSwitch()->click();
    const double proposed = dialog->reservationBox()->start();
    // One minute before now lies before the earliest reservable time.
    dialog->reservationBox()->setStart(nowDayNumber() - kOneMinute);
    dialog->okButton()->click();
    const ReservationWindow window = reservationWindow(nowDayNumber());
    ASSERT_TRUE(waitFor([&] { return !messages().isEmpty(); }));
    const QString text = messages().last()->text();
    // The message starts with the reservable range text and a newline and names the earliest time
    // in the long date format.
    EXPECT_TRUE(text.startsWith(Texts::reservableRange() + QLatin1Char('\n'))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("分 です。"))) << text.toStdString();
    EXPECT_TRUE(text.contains(formatDate(window.earliest, Texts::longDateTimeFromPattern())));
    EXPECT_TRUE(dialog->isVisible());
    // The box is reset to a start near its proposal; ten minutes of tolerance allow for a fresh
    // proposal.
    EXPECT_NEAR(dialog->reservationBox()->start(), proposed, 10 * kOneMinute);
    closeMessages();
    dialog->cancelButton()->click();
    // Cancelling a recording start shows the not-started message, which is closed here too.
    closeMessages();
    EXPECT_TRUE(lines.isEmpty()) << lines.join(QLatin1Char('|')).toStdString();
}

TEST_F(RecordingSettingsTest, ASilentLoggerShowsTheBusyPointerAfterASecondUntilTheTimeOut) {
    ASSERT_TRUE(plugInAndConnect());
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The simulator stops answering from the "00" line of a status read on.
    logger->server().faults().add(sim::Fault::onCode(sim::FaultKind::Silence, "00", 0));
    panel().refreshButton()->click();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(waitFor([] { return QGuiApplication::overrideCursor() != nullptr; }, 3000));
    // 900 ms rather than 1000 allows for the timer and the polling of waitFor.
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ASSERT_TRUE(waitForMessage(CommandChannel::timeoutReply()));
    // The pointer is restored once the timeout is reported.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The word, then what happened and what to do, in a box as wide as its title needs.
    QMessageBox* box = messages().constLast();
    EXPECT_EQ(box->text(), QStringLiteral("TimeOut\n") + Texts::timeOutExplanation());
    // At least 100 pixels wider than the application name of its title.
    EXPECT_GT(box->sizeHint().width(), box->fontMetrics().horizontalAdvance(appName()) + 100);
    closeMessages();
    // The fault list is cleared, so the silence does not reach later steps.
    logger->server().faults().clear();
}

// The spin steps the selected field: the date within the days of the window,
// the hour and the minute wrapping without touching the field above them.
TEST(ReservationBoxSpin, StepsTheSelectedFieldWithinItsRange) {
    using Field = ReservationBox::Field;
    ReservationBox box;
    box.resize(300, 24);
    // The window starts late on the last day of January 2024, so its days run across the month
    // into leap-year February.
    const ReservationWindow window = reservationWindow(makeDayNumber(2024, 1, 31, 23, 55, 30));
    const struct {
        const char* what;
        Field field;
        CalendarTime from;
        int steps; // up when positive
        CalendarTime to;
        Field selected;
    } cases[] = {
        {"date up on the limit's day stays",
         Field::Date,
         {2024, 2, 29, 10, 0, 0},
         1,
         {2024, 2, 29, 10, 0, 0},
         Field::Date},
        {"date down on the earliest day stays",
         Field::Date,
         {2024, 1, 31, 23, 58, 0},
         -1,
         {2024, 1, 31, 23, 58, 0},
         Field::Date},
        {"date up across the month",
         Field::Date,
         {2024, 1, 31, 23, 58, 0},
         1,
         {2024, 2, 1, 23, 58, 0},
         Field::Date},
        {"hour wraps in the same day",
         Field::Hour,
         {2024, 2, 3, 23, 10, 0},
         1,
         {2024, 2, 3, 0, 10, 0},
         Field::Hour},
        {"hour wraps down", Field::Hour, {2024, 2, 3, 0, 10, 0}, -1, {2024, 2, 3, 23, 10, 0}, Field::Hour},
        {"minute 59 up is 00 of the same hour",
         Field::Minute,
         {2024, 2, 3, 10, 59, 0},
         1,
         {2024, 2, 3, 10, 0, 0},
         Field::Minute},
        {"nothing selected steps the minute",
         Field::None,
         {2024, 2, 3, 10, 0, 0},
         -1,
         {2024, 2, 3, 10, 59, 0},
         Field::Minute},
    };
    for (const auto& c : cases) {
        // The window is set before every start, so setStart is checked against it.
        box.setWindow(window);
        box.setStart(makeDayNumber(c.from));
        box.selectField(c.field);
        // The sign of steps picks the direction, its size the number of steps.
        for (int i = 0; i < std::abs(c.steps); ++i)
            c.steps > 0 ? box.stepUp() : box.stepDown();
        EXPECT_EQ(splitDayNumber(box.start()), c.to) << c.what;
        EXPECT_EQ(box.selectedField(), c.selected) << c.what;
    }
    // A click selects the field under it; the keyboard steps and moves between fields.
    box.setStart(makeDayNumber(2024, 2, 3, 10, 20));
    box.selectField(Field::None);
    const auto bounds = box.fieldBounds();
    // bounds holds the field edges; the middle of the third to fourth edge is the hour, and y 12
    // is half the box's height of 24.
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint((bounds[2] + bounds[3]) / 2, 12));
    EXPECT_EQ(box.selectedField(), Field::Hour);
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint((bounds[1] + bounds[2]) / 2, 12));
    // A click between the date and the hour lands on no field and clears the selection.
    EXPECT_EQ(box.selectedField(), Field::None); // the blank between date and hour
    // With no field selected, Right selects the minute.
    QTest::keyClick(&box, Qt::Key_Right);
    EXPECT_EQ(box.selectedField(), Field::Minute);
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(splitDayNumber(box.start()).minute, 21);
    QTest::keyClick(&box, Qt::Key_Left);
    // Two steps left go from the minute through the hour to the date.
    QTest::keyClick(&box, Qt::Key_Left);
    EXPECT_EQ(box.selectedField(), Field::Date);
}

} // namespace
} // namespace talix::test
