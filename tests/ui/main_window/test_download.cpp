// Stopping a recording and downloading it through the operation panel: the
// progress display runs while the records arrive, a data window opens with them,
// and only then is the logger's data marked as downloaded.
#include "support/operator_test_support.h"

#include "support/scripted_prompt.h"

#include "core/texts.h"
#include "model/logger_status.h"
#include "opetime/operating_day.h"
#include "opetime/operating_time.h"
#include "ui/data_window/data_window.h"
#include "ui/main_window/progress_display.h"
#include "ui/main_window/progress_message_window.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTabBar>

namespace talix::test {
namespace {

QList<DataWindow*> dataWindows(MainWindow& main) {
    QList<DataWindow*> forms;
    for (QMdiSubWindow* window : main.mdiArea()->subWindowList())
        if (auto* form = qobject_cast<DataWindow*>(window->widget())) forms << form;
    return forms;
}

TEST_F(OperatorWindowsTest, StopAndDownloadOfAWrappedMemoryOpensADataWindowThenMarksIt) {
    ASSERT_TRUE(plugInAndConnect());
    const LoggerStatus before = *appStatus().currentStatus();
    ASSERT_EQ(before.loopCount, 1); // the memory has wrapped once
    ASSERT_EQ(before.recordCount(), 30000);
    ASSERT_EQ(panel().recordingButton(1)->text(), Texts::stopAndDownload());
    lines.clear();

    // What the progress display shows, seen every 2 ms.
    QStringList messages;
    double highestDownloadRate = -1.0;
    bool mainWindowWasDisabled = false;
    qsizetype linesWhenWindowOpened = -1;
    const auto watch = [&] {
        if (ProgressMessageWindow* window = mainWindow().progress().window();
            window != nullptr && window->isVisible()) {
            if (!messages.contains(window->message())) messages << window->message();
            if (window->message() == Texts::downloading())
                highestDownloadRate = std::max(highestDownloadRate, window->rate());
            EXPECT_EQ(window->windowTitle(), appName());
        }
        if (mainWindow().progress().isActive() && !mainWindow().isMainWindowEnabled())
            mainWindowWasDisabled = true;
        if (linesWhenWindowOpened < 0 && !dataWindows(mainWindow()).isEmpty())
            linesWhenWindowOpened = lines.size();
    };

    panel().recordingButton(1)->click();
    ASSERT_TRUE(waitFor(
        [&] {
            watch();
            return lines.contains(QStringLiteral("48 01")) && idle();
        },
        120'000));

    EXPECT_EQ(lines.first(), QStringLiteral("17"));
    EXPECT_TRUE(messages.contains(Texts::downloading()));
    EXPECT_GT(highestDownloadRate, 0.0);
    EXPECT_LE(highestDownloadRate, 50.0); // the transfer is the first half of the bar
    EXPECT_TRUE(mainWindowWasDisabled);

    // One data window with every record, opened before the mark was sent.
    const QList<DataWindow*> forms = dataWindows(mainWindow());
    ASSERT_EQ(forms.size(), 1);
    ASSERT_NE(forms[0]->baseData(), nullptr);
    EXPECT_EQ(forms[0]->baseData()->size(), 30000);
    ASSERT_GE(linesWhenWindowOpened, 0);
    EXPECT_FALSE(lines.mid(0, linesWhenWindowOpened).contains(QStringLiteral("48 01")));
    EXPECT_EQ(lines.last(), QStringLiteral("48 01"));
    EXPECT_TRUE(logger->engine().state().downloaded);

    // The voltage logger's window opens on its operating-time page, and the engine's runs
    // give hours on some days.
    EXPECT_EQ(forms[0]->tabBar()->currentIndex(), DataWindow::kOperatingTimeTab);
    const auto& opeTime = forms[0]->baseData()->status()->operatingTime;
    ASSERT_NE(opeTime, nullptr);
    int daysWithHours = 0;
    for (int day = 0; day < opeTime->dayCount(); ++day)
        if (opeTime->oneDay(day)->gData().hours() > 0.0f) ++daysWithHours;
    EXPECT_GE(opeTime->dayCount(), 20);
    EXPECT_GT(daysWithHours, 5);
    EXPECT_GT(opeTime->accumulationOperatingTime(), 0.0f);

    // The progress display has ended; the panel shows the stopped logger.
    EXPECT_FALSE(mainWindow().progress().isActive());
    EXPECT_EQ(mainWindow().progress().window(), nullptr);
    EXPECT_TRUE(mainWindow().isMainWindowEnabled());
    EXPECT_FALSE(mainWindow().progressWatch()->isActive());
    EXPECT_EQ(appStatus().currentStatus()->downloadState, DownloadState::Downloaded);
    EXPECT_EQ(panel().recordingButton(1)->text(), Texts::download());
    EXPECT_TRUE(shownMessageBoxes(mainWindow()).isEmpty());
    // The new window is listed first in the Window menu.
    EXPECT_TRUE(waitFor([&] {
        return !mainWindow().windowList().isEmpty() &&
               mainWindow().windowList().first()->widget() == forms[0];
    }));
}

// Closing the main window during a download asks, modal over the progress
// window; Esc keeps the download going; Yes ends it at once (port closed, no
// window, the logger not marked) and the application ends.
TEST_F(OperatorWindowsTest, ClosingDuringADownloadAsksThenEndsItAndTheApplication) {
    ASSERT_TRUE(plugInAndConnect());
    panel().recordingButton(1)->click();
    ASSERT_TRUE(waitFor([&] {
        const ProgressMessageWindow* window = mainWindow().progress().window();
        return (lines.contains(QStringLiteral("21 0001")) || lines.size() > 40) && window != nullptr &&
               window->isVisible();
    }));
    QSignalSpy ended(&mainWindow(), &MainWindow::applicationEndRequested);
    for (const bool agree : {false, true}) {
        SCOPED_TRACE(agree);
        ASSERT_TRUE(mainWindow().progress().isActive());
        EXPECT_FALSE(mainWindow().close());
        QMessageBox* question = mainWindow().quitQuestion();
        ASSERT_NE(question, nullptr);
        EXPECT_TRUE(question->isVisible());
        EXPECT_EQ(question->text(), Texts::askStopCommunicationAndQuit());
        EXPECT_EQ(question->parentWidget(), mainWindow().progress().window());
        EXPECT_EQ(question->windowModality(), Qt::WindowModal);
        if (!agree) {
            QTest::keyClick(question, Qt::Key_Escape);
            EXPECT_EQ(mainWindow().quitQuestion(), nullptr);
            EXPECT_TRUE(mainWindow().progress().isActive());
            EXPECT_TRUE(ended.isEmpty());
            continue;
        }
        boxButton(question, QMessageBox::Yes)->click();
        ASSERT_TRUE(waitFor([&] { return ended.count() == 1; }));
        EXPECT_FALSE(appStatus().channel().isRunning());
        EXPECT_FALSE(mainWindow().progress().isActive());
        EXPECT_TRUE(dataWindows(mainWindow()).isEmpty());
        const qsizetype sent = lines.size();
        waitFor([] { return false; }, 500);
        EXPECT_EQ(lines.size(), sent); // nothing more goes out
        EXPECT_FALSE(lines.contains(QStringLiteral("48 01")));
        EXPECT_FALSE(logger->engine().state().downloaded);
    }
}

// A download that ends while the quit question is open takes the question back:
// it asked about a communication that is no longer there. The application stays,
// with the new data window.
TEST_F(OperatorWindowsTest, AQuitQuestionIsTakenBackWhenTheDownloadEndsFirst) {
    ASSERT_TRUE(plugInAndConnect());
    panel().recordingButton(1)->click();
    ASSERT_TRUE(waitFor([&] { return mainWindow().progress().window() != nullptr; }));
    QSignalSpy ended(&mainWindow(), &MainWindow::applicationEndRequested);
    EXPECT_FALSE(mainWindow().close());
    const QPointer<QMessageBox> question = mainWindow().quitQuestion();
    ASSERT_FALSE(question.isNull());
    ASSERT_TRUE(waitFor([&] { return !mainWindow().progress().isActive(); }, 60'000));
    EXPECT_EQ(mainWindow().quitQuestion(), nullptr);
    EXPECT_TRUE(question.isNull() || !question->isVisible());
    ASSERT_TRUE(waitFor([&] { return lines.contains(QStringLiteral("48 01")) && idle(); }, 60'000));
    EXPECT_TRUE(ended.isEmpty());
    const QList<DataWindow*> forms = dataWindows(mainWindow());
    ASSERT_EQ(forms.size(), 1);
    forms[0]->baseData()->saved = true;
}

// The cancel button of the download's progress window ends the download: no data
// window, the logger not marked, the panel back.
TEST_F(OperatorWindowsTest, CancelOnTheDownloadProgressEndsTheDownload) {
    ASSERT_TRUE(plugInAndConnect());
    panel().recordingButton(1)->click();
    ASSERT_TRUE(waitFor([&] {
        const ProgressMessageWindow* window = mainWindow().progress().window();
        return window != nullptr && window->isVisible() && window->cancelButton()->isVisible();
    }));
    EXPECT_EQ(mainWindow().progress().window()->cancelButton()->text(), Texts::cancel());
    mainWindow().progress().window()->cancelButton()->click();
    EXPECT_FALSE(mainWindow().progress().isActive());
    EXPECT_FALSE(appStatus().channel().isRunning());
    ASSERT_TRUE(waitFor([&] { return idle(); }));
    const qsizetype sent = lines.size();
    waitFor([] { return false; }, 500);
    EXPECT_EQ(lines.size(), sent);
    EXPECT_TRUE(dataWindows(mainWindow()).isEmpty());
    EXPECT_FALSE(logger->engine().state().downloaded);
    EXPECT_TRUE(mainWindow().isMainWindowEnabled());
}

} // namespace
} // namespace talix::test
