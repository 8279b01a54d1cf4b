// A real-time measurement from the operation panel: the start dialog, a data
// window opened on the first sample that follows the newest one, the end button
// with the save question, and closing the window as an immediate stop.
#include "operator_test_support.h"

#include "core/day_time.h"
#include "core/texts.h"
#include "files/csv_reader.h"
#include "realtime/real_time_measurement.h"
#include "support/scripted_prompt.h"
#include "ui/data_window/data_window.h"
#include "ui/data_window/real_time_frame.h"
#include "ui/graph/graph_view.h"
#include "ui/main_window/real_time_display.h"
#include "ui/recording/real_time_start_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace talix::test {
namespace {

class RealTimeDisplayTest : public OperatorWindowsTest {
protected:
    RealTimeDisplayTest() { demoRecording = false; }

    RealTimeDisplay& display() { return talix->realTimeDisplay(); }
    RealTimeMeasurement& measurement() { return talix->realTime(); }

    // 測定開始 on the panel, every second in the dialog, start; waits for the window.
    DataWindow* startEverySecond() {
        panel().realCommand()->click();
        if (!waitFor([this] {
                return display().startDialog() != nullptr && display().startDialog()->isVisible();
            }))
            return nullptr;
        RealTimeStartDialog& dialog = *display().startDialog();
        EXPECT_EQ(dialog.windowTitle(), Texts::realTimeMeasurement());
        EXPECT_EQ(dialog.intervalCombo()->currentText(), QStringLiteral("10秒"));
        dialog.minutesOption()->click();
        EXPECT_EQ(dialog.intervalCombo()->currentText(), QStringLiteral("10分")); // the value stays 10
        dialog.secondsOption()->click();
        dialog.intervalCombo()->setCurrentIndex(dialog.intervalCombo()->findData(1));
        dialog.startCommand()->click();
        if (!waitFor([this] { return display().window() != nullptr; }, 10'000)) return nullptr;
        return display().window();
    }

    int rows(DataWindow* window) { return window->baseData() ? window->baseData()->size() : 0; }
};

TEST_F(RealTimeDisplayTest, SamplesFollowInTheWindowThenTheEndButtonStopsAndOffersToSave) {
    ASSERT_TRUE(plugInAndConnect());
    lines.clear();
    DataWindow* window = startEverySecond();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(panel().realCommand()->text(), Texts::stopMeasurement());
    ASSERT_TRUE(waitFor([&] { return rows(window) >= 3; }, 10'000));

    // Running: the end button, automatic scrolling, no saving or display changes.
    EXPECT_TRUE(window->realFrame()->isVisible());
    EXPECT_EQ(window->realCommand()->text(), Texts::quit());
    EXPECT_TRUE(window->realAutoCheck()->isChecked());
    EXPECT_FALSE(window->fileSaveCommand()->isEnabled());
    EXPECT_FALSE(window->graphView()->displayChangeEnableFlag());
    EXPECT_NEAR(window->graphView()->timeAxis.shownLeft, display().follow().windowStart(), 1e-9);
    EXPECT_NEAR(display().follow().windowEnd() - display().follow().windowStart(), 10 * kOneMinute, 1e-9);
    EXPECT_TRUE(window->baseData()->isRealTime());
    EXPECT_EQ(window->baseData()->runMarkers.value(1), 1.0);
    EXPECT_EQ(window->baseData()->runMarkers.value(2), 0.0);

    // Unchecking gives the graph back to the user while samples keep coming.
    window->realAutoCheck()->click();
    EXPECT_TRUE(window->graphView()->displayChangeEnableFlag());
    window->realAutoCheck()->click();
    EXPECT_FALSE(window->graphView()->displayChangeEnableFlag());

    QTemporaryDir folder;
    ScriptedPrompt prompt;
    prompt.yesNoCancelAnswers = {QuestionAnswer::Yes};
    prompt.saveAnswer = folder.filePath(QStringLiteral("measured.csv"));
    window->setUserPrompt(&prompt);
    window->realCommand()->click();
    EXPECT_EQ(measurement().status(), 0);
    EXPECT_EQ(prompt.questions.size(), 1);
    EXPECT_FALSE(window->realFrame()->isVisible());
    EXPECT_TRUE(window->fileSaveCommand()->isEnabled());
    EXPECT_TRUE(window->graphView()->displayChangeEnableFlag());
    EXPECT_EQ(panel().realCommand()->text(), Texts::startMeasurement());

    // The file holds every sample with its time; nothing is read after the end.
    const CsvReadResult read = readCsvFile(*prompt.saveAnswer);
    ASSERT_NE(read.data, nullptr);
    const DataSet& shown = *window->baseData();
    ASSERT_EQ(read.data->size(), shown.size());
    for (int row = 1; row <= shown.size(); ++row) {
        EXPECT_NEAR(read.data->times.value(row), shown.times.value(row), kOneSecond / 2) << row;
        EXPECT_NEAR(read.data->channel(1).value(row), shown.channel(1).value(row), 0.006) << row;
    }
    const qsizetype sent = lines.count(QStringLiteral("31"));
    EXPECT_EQ(sent, shown.size());
    waitFor([] { return false; }, 1500);
    EXPECT_EQ(lines.count(QStringLiteral("31")), sent);
    window->setUserPrompt(nullptr);
}

TEST_F(RealTimeDisplayTest, ClosingTheWindowStopsAtOnceWithoutAnotherRead) {
    ASSERT_TRUE(plugInAndConnect());
    lines.clear();
    DataWindow* window = startEverySecond();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitFor([&] { return rows(window) >= 2; }, 10'000));
    ScriptedPrompt prompt;
    prompt.yesNoCancelAnswers = {QuestionAnswer::No}; // the window's own question on closing: do not save
    window->setUserPrompt(&prompt);
    const QPointer<DataWindow> closing(window);
    window->parentWidget()->close();
    EXPECT_EQ(measurement().status(), 0);
    EXPECT_EQ(prompt.questions.size(), 1); // only the closing's, not a second one from the end
    const qsizetype sent = lines.count(QStringLiteral("31"));
    waitFor([] { return false; }, 1500);
    EXPECT_EQ(lines.count(QStringLiteral("31")), sent);
    EXPECT_TRUE(idle());
    EXPECT_EQ(panel().realCommand()->text(), Texts::startMeasurement());
}

TEST_F(RealTimeDisplayTest, PullingTheLoggerOutEndsTheRunAndKeepsEverySample) {
    ASSERT_TRUE(plugInAndConnect());
    DataWindow* window = startEverySecond();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitFor([&] { return rows(window) >= 2; }, 10'000));
    ScriptedPrompt prompt;
    prompt.yesNoCancelAnswers = {QuestionAnswer::No}; // the save question of the end
    window->setUserPrompt(&prompt);
    logger->unplug();
    ASSERT_TRUE(waitFor([this] { return measurement().status() == 0; }, 10'000));
    const int kept = rows(window);
    EXPECT_GE(kept, 2);
    EXPECT_FALSE(window->realFrame()->isVisible());
    EXPECT_TRUE(window->fileSaveCommand()->isEnabled());
    EXPECT_FALSE(window->baseData()->saved);
    waitFor([] { return false; }, 1500);
    EXPECT_EQ(rows(window), kept);
    EXPECT_EQ(panel().realCommand()->text(), Texts::startMeasurement());
    window->setUserPrompt(nullptr);
    window->baseData()->saved = true;
}

// A run that did not end normally (its journal left behind, as after a kill) is
// offered at the next start; opened, its samples are in a window, and the journal
// goes with the window. A running measurement's journal goes once it is saved.
TEST_F(RealTimeDisplayTest, AnUnsavedMeasurementOfAKilledRunIsOfferedAtTheNextStart) {
    ASSERT_TRUE(plugInAndConnect());
    DataWindow* window = startEverySecond();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitFor([&] { return rows(window) >= 3; }, 10'000));
    const QString journal = display().journal().path();
    ASSERT_TRUE(QFile::exists(journal));
    // What a kill leaves: the journal of the running measurement, its lock gone.
    measurement().realEnd();
    std::vector<double> measured;
    for (int row = 1; row <= rows(window); ++row)
        measured.push_back(window->baseData()->channel(1).value(row));
    window->baseData()->saved = true;
    QFile::copy(journal, journal + QStringLiteral(".kept"));
    talix.reset();
    ASSERT_FALSE(QFile::exists(journal)); // the window went: the journal with it
    QFile::rename(journal + QStringLiteral(".kept"), journal);

    // Put off with Esc, the offer comes again at the next start.
    startApplication();
    ASSERT_TRUE(waitFor([this] { return !shownMessageBoxes(mainWindow()).isEmpty(); }, 5000));
    QMessageBox* question = shownMessageBoxes(mainWindow()).constFirst();
    EXPECT_TRUE(question->text().startsWith(QStringLiteral("保存されていないリアルタイム測定があります")));
    QTest::keyClick(question, Qt::Key_Escape);
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(QFile::exists(journal));
    talix.reset();
    startApplication();
    ASSERT_TRUE(waitFor([this] { return !shownMessageBoxes(mainWindow()).isEmpty(); }, 5000));
    question = shownMessageBoxes(mainWindow()).constFirst();
    EXPECT_TRUE(question->text().startsWith(QStringLiteral("保存されていないリアルタイム測定があります")));
    boxButton(question, QMessageBox::Yes)->click();
    DataWindow* offered = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QMdiSubWindow* sub : mainWindow().mdiArea()->subWindowList())
            if (auto* form = qobject_cast<DataWindow*>(sub->widget())) offered = form;
        return offered != nullptr;
    }));
    const DataSet& back = *offered->baseData();
    EXPECT_TRUE(back.isRealTime());
    EXPECT_FALSE(back.saved);
    ASSERT_GE(back.size(), static_cast<int>(measured.size()) - 1); // at most the last second is lost
    ASSERT_LE(back.size(), static_cast<int>(measured.size()));
    for (int row = 1; row <= back.size(); ++row)
        EXPECT_NEAR(back.channel(1).value(row), measured[static_cast<std::size_t>(row - 1)], 0.006) << row;
    EXPECT_TRUE(QFile::exists(journal));
    // A recovered measurement has ended: nothing to end or scroll, it can be saved.
    EXPECT_FALSE(offered->realFrame()->isVisible());
    EXPECT_TRUE(offered->fileSaveCommand()->isEnabled());
    EXPECT_TRUE(offered->graphView()->displayChangeEnableFlag());
    // Cancel (Esc) on the save question keeps the window and its journal; No lets both go.
    ScriptedPrompt prompt;
    prompt.yesNoCancelAnswers = {QuestionAnswer::Cancel, QuestionAnswer::No};
    offered->setUserPrompt(&prompt);
    EXPECT_FALSE(offered->parentWidget()->close());
    waitFor([] { return false; }, 200);
    EXPECT_TRUE(QFile::exists(journal));
    EXPECT_TRUE(offered->parentWidget()->close());
    ASSERT_TRUE(waitFor([&] { return !QFile::exists(journal); }, 5000));
    EXPECT_EQ(prompt.questions.size(), 2);
}

} // namespace
} // namespace talix::test
