// A real-time measurement from the operation panel: the start dialog, a data
// window opened on the first sample that follows the newest one, the end button
// with the save question, and closing the window as an immediate stop.
#include "support/operator_test_support.h"

#include "core/day_time.h"
#include "core/texts.h"
#include "device/command_channel.h"
#include "sim/fault_plan.h"
#include "sim/simulated_adapter.h"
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
        panel().realTimeButton()->click();
        if (!waitFor([this] {
                return display().startDialog() != nullptr && display().startDialog()->isVisible();
            }))
            return nullptr;
        RealTimeStartDialog& dialog = *display().startDialog();
        EXPECT_EQ(dialog.windowTitle(), Texts::realTimeMeasurement());
        EXPECT_EQ(dialog.intervalList()->currentText(), QStringLiteral("10秒"));
        dialog.minutesChoice()->click();
        EXPECT_EQ(dialog.intervalList()->currentText(), QStringLiteral("10分")); // the value stays 10
        dialog.secondsChoice()->click();
        dialog.intervalList()->setCurrentIndex(dialog.intervalList()->findData(1));
        dialog.startButton()->click();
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
    EXPECT_EQ(panel().realTimeButton()->text(), Texts::stopMeasurement());
    ASSERT_TRUE(waitFor([&] { return rows(window) >= 3; }, 10'000));

    // Running: the end button, automatic scrolling, no saving or display changes.
    EXPECT_TRUE(window->realTimeArea()->isVisible());
    EXPECT_EQ(window->realTimeButton()->text(), Texts::quit());
    EXPECT_TRUE(window->autoScrollSwitch()->isChecked());
    EXPECT_FALSE(window->saveButton()->isEnabled());
    EXPECT_FALSE(window->graphView()->displayChangeEnabled());
    EXPECT_NEAR(window->graphView()->timeAxis().shownLeft, display().follow().windowStart(), 1e-9);
    EXPECT_NEAR(display().follow().windowEnd() - display().follow().windowStart(), 10 * kOneMinute, 1e-9);
    EXPECT_TRUE(window->baseData()->isRealTime());
    EXPECT_EQ(window->baseData()->runMarkers.value(1), 1.0);
    EXPECT_EQ(window->baseData()->runMarkers.value(2), 0.0);

    // Unchecking gives the graph back to the user while samples keep coming.
    window->autoScrollSwitch()->click();
    EXPECT_TRUE(window->graphView()->displayChangeEnabled());
    window->autoScrollSwitch()->click();
    EXPECT_FALSE(window->graphView()->displayChangeEnabled());

    QTemporaryDir folder;
    ScriptedPrompt prompt;
    prompt.yesNoCancelAnswers = {QuestionAnswer::Yes};
    prompt.saveAnswer = folder.filePath(QStringLiteral("measured.csv"));
    window->setUserPrompt(&prompt);
    window->realTimeButton()->click();
    EXPECT_EQ(measurement().status(), 0);
    ASSERT_TRUE(waitFor([&] { return prompt.questions.size() == 1; }));
    EXPECT_FALSE(window->realTimeArea()->isVisible());
    EXPECT_TRUE(window->saveButton()->isEnabled());
    EXPECT_TRUE(window->graphView()->displayChangeEnabled());
    EXPECT_EQ(panel().realTimeButton()->text(), Texts::startMeasurement());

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
    waitFor([] { return false; }, 200);
    EXPECT_EQ(prompt.questions.size(), 1); // only the closing's, not a second one from the end
    const qsizetype sent = lines.count(QStringLiteral("31"));
    waitFor([] { return false; }, 1500);
    EXPECT_EQ(lines.count(QStringLiteral("31")), sent);
    EXPECT_TRUE(idle());
    EXPECT_EQ(panel().realTimeButton()->text(), Texts::startMeasurement());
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
    ASSERT_TRUE(waitFor([&] { return prompt.questions.size() == 1; })); // the end asks to save
    const int kept = rows(window);
    EXPECT_GE(kept, 2);
    EXPECT_FALSE(window->realTimeArea()->isVisible());
    EXPECT_TRUE(window->saveButton()->isEnabled());
    EXPECT_FALSE(window->baseData()->saved);
    waitFor([] { return false; }, 1500);
    EXPECT_EQ(rows(window), kept);
    EXPECT_EQ(panel().realTimeButton()->text(), Texts::startMeasurement());
    window->setUserPrompt(nullptr);
    window->baseData()->saved = true;
}

// The panel's end button, the row limit and a reading that fails end the run
// with the save question, which says why the run ended when the user did not end it.
TEST_F(RealTimeDisplayTest, EveryEndButClosingTheWindowAsksToSaveAndSaysWhy) {
    ASSERT_TRUE(plugInAndConnect());
    const struct {
        const char* name;
        std::function<void(DataWindow&)> end;
        QString reason; // how the question starts; empty: with the question itself
    } cases[] = {
        {"the panel's end button", [this](DataWindow&) { panel().realTimeButton()->click(); },
         {}},
        {"the row limit",
         [](DataWindow& window) {
             // Rows straight into the data set up to one below the limit, within the
             // second after the last sample: the next sample reaches the limit.
             DataSet& data = *window.baseData();
             const double last = data.times.value(data.size());
             const int first = data.size() + 1;
             for (int row = first; row < RealTimeMeasurement::kMaxRows; ++row) {
                 data.times.append(last + (row - first + 1) * kOneSecond * 1e-6);
                 data.runMarkers.append(0);
                 data.channel(1).append(12.0);
             }
         },
         Texts::realTimeMeasurementEnds()},
        {"a reading that is never answered",
         [this](DataWindow&) {
             logger->server().faults().add(sim::Fault::onCode(sim::FaultKind::Silence, "31", 0));
         },
         CommandChannel::timeoutReply()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logger->server().faults().clear();
        ASSERT_TRUE(waitFor([this] { return panel().isEnabled(); }, 10'000));
        DataWindow* window = startEverySecond();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(waitFor([&] { return rows(window) >= 1; }, 10'000));
        ScriptedPrompt prompt;
        prompt.yesNoCancelAnswers = {QuestionAnswer::No};
        window->setUserPrompt(&prompt);
        c.end(*window);
        ASSERT_TRUE(waitFor([this] { return measurement().status() == 0; }, 30'000));
        ASSERT_TRUE(waitFor([&] { return prompt.questions.size() == 1; }));
        const QString question = prompt.questions.constFirst();
        EXPECT_TRUE(question.startsWith(c.reason)) << question.toStdString();
        EXPECT_TRUE(question.endsWith(Texts::askSaveDataSuffix())) << question.toStdString();
        EXPECT_FALSE(window->baseData()->saved);
        window->setUserPrompt(nullptr);
        window->baseData()->saved = true;
        window->parentWidget()->close();
    }
    logger->server().faults().clear();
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
    EXPECT_FALSE(offered->realTimeArea()->isVisible());
    EXPECT_TRUE(offered->saveButton()->isEnabled());
    EXPECT_TRUE(offered->graphView()->displayChangeEnabled());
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
