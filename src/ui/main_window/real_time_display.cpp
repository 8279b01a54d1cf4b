#include "ui/main_window/real_time_display.h"

#include "app/application_status.h"
#include "core/texts.h"
#include "data/data_set.h"
#include "device/device_ui.h"
#include "files/csv_read_failure_message.h"
#include "model/logger_status.h"
#include "realtime/real_time_measurement.h"
#include "ui/data_window/data_window.h"
#include "ui/graph/graph_view.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_device_ui.h"
#include "ui/recording/real_time_start_dialog.h"

#include <QDir>
#include <QPushButton>
#include <QTimer>

#include <memory>

namespace talix {

RealTimeDisplay::RealTimeDisplay(RealTimeMeasurement& measurement, ApplicationStatus& app, MainWindow& main,
                                 DeviceUi& ui)
    : QObject(&main), m_measurement(measurement), m_app(app), m_main(main), m_ui(ui) {
    connect(&m_measurement, &RealTimeMeasurement::firstSample, this, &RealTimeDisplay::firstSample);
    connect(&m_measurement, &RealTimeMeasurement::sampleAdded, this, &RealTimeDisplay::sampleAdded);
    connect(&m_measurement, &RealTimeMeasurement::statusChanged, this, &RealTimeDisplay::statusChanged);
    connect(&m_measurement, &RealTimeMeasurement::ended, this, &RealTimeDisplay::measurementEnded);
    connect(&m_journal, &MeasurementJournal::writeFailed, this,
            [this](const QString& path, const QString& reason) {
                m_ui.showMessage(Texts::journalNotWritten() + QLatin1Char('\n') +
                                 QDir::toNativeSeparators(path) + QLatin1Char('\n') + reason +
                                 QLatin1Char('\n') + Texts::journalLostOnCrash());
            });
}

void RealTimeDisplay::openStartDialog() {
    if (m_startDialog && m_startDialog->isVisible()) {
        m_startDialog->raise();
        return;
    }
    const LoggerStatus current = m_app.currentStatus().value_or(LoggerStatus());
    m_startDialog = new RealTimeStartDialog(current.model, &m_main);
    m_startDialog->setAttribute(Qt::WA_DeleteOnClose);
    m_startDialog->setWindowModality(Qt::ApplicationModal);
    connect(m_startDialog, &RealTimeStartDialog::startRequested, this, &RealTimeDisplay::start);
    m_startDialog->open();
}

void RealTimeDisplay::start(const QString& intervalText) {
    disconnect(m_journalWindow);
    m_journal.finish(); // the last run's window is on its own now
    m_window.clear();
    m_follow = RealTimeFollow(RealTimeMeasurement::intervalOfText(intervalText).dayFraction());
    m_measurement.realStart(intervalText);
}

void RealTimeDisplay::firstSample() {
    DataWindow* window = m_main.openDataWindow(m_measurement.takeData());
    if (window == nullptr) {
        m_measurement.realEnd();
        return;
    }
    m_window = window;
    m_journal.start(*window->baseData()); // the measurement goes on without one when it cannot be written
    // Until its window is gone the journal keeps the data of a crash.
    m_journalWindow = connect(window, &QObject::destroyed, &m_journal, &MeasurementJournal::finish);
    connect(window, &DataWindow::realTimeEndRequested, this, &RealTimeDisplay::endClicked);
    connect(window, &DataWindow::autoScrollClicked, this, &RealTimeDisplay::applyAutoScroll);
    connect(window, &DataWindow::closeRequested, this, &RealTimeDisplay::windowClosing);
    setRunningControls(true);
}

void RealTimeDisplay::sampleAdded(int rows) {
    if (!m_window || m_window->baseData() == nullptr) return;
    m_journal.append(*m_window->baseData(), rows - 1);
    m_follow.follow(*m_window->baseData(), rows);
    applyAutoScroll();
    m_window->infoUpdate();
}

// With automatic scrolling the graph shows the moving window and the range of
// each channel's values in it, and takes no display changes from the user.
void RealTimeDisplay::applyAutoScroll() {
    if (!m_window || m_window->baseData() == nullptr) return;
    GraphView* graph = m_window->graphView();
    const bool follow = m_window->autoScrollOn() && m_measurement.status() == 1;
    if (follow) {
        const DataSet& data = *m_window->baseData();
        GraphView::FollowSpan span{m_follow.windowStart(), m_follow.windowEnd(), {}};
        for (int c = 1; c <= data.channelCount(); ++c) {
            const Channel& channel = data.channel(c);
            span.values.push_back({channel.convertedValue(m_follow.lowestRow(c)),
                                   channel.convertedValue(m_follow.highestRow(c))});
        }
        graph->setFollowSpan(std::move(span));
    }
    graph->followNewest(follow);
}

void RealTimeDisplay::setRunningControls(bool running) {
    if (m_window) m_window->setRealTimeMode(running);
}

void RealTimeDisplay::statusChanged() {
    if (m_measurement.status() == 0) setRunningControls(false);
}

// The window's end button: stop; the end offers to save what was collected.
void RealTimeDisplay::endClicked() {
    m_measurement.realEnd();
}

// Every end but the window's closing offers to save, saying why the run ended.
// The question waits for the event loop: an end may come from inside a device
// job's result.
void RealTimeDisplay::measurementEnded(const RealTimeEnding& ending) {
    if (ending.cause == RealTimeEnd::WindowGone) return; // the window's own closing asks
    QString reason;
    if (ending.cause == RealTimeEnd::RowLimit)
        reason = Texts::realTimeMeasurementEnds();
    else if (ending.failure && !ending.failure->message.isEmpty())
        reason = MainWindowDeviceUi::boxText(MainWindowDeviceUi::explained(ending.failure->message));
    QTimer::singleShot(0, this, [this, window = m_window, reason] { offerToSave(window, reason); });
}

void RealTimeDisplay::offerToSave(QPointer<DataWindow> window, const QString& reason) {
    if (window && window->baseData() != nullptr && !window->baseData()->saved) {
        window->askToSave(reason);
        if (window == m_window) finishJournalWhenSaved();
    } else if (!reason.isEmpty()) {
        m_ui.showMessage(reason);
    }
}

// Saved data need no journal any more.
void RealTimeDisplay::finishJournalWhenSaved() {
    if (m_window && m_window->baseData() != nullptr && m_window->baseData()->saved) m_journal.finish();
}

void RealTimeDisplay::offerLeftOverMeasurements() {
    offerNext(MeasurementJournal::leftOverJournals());
}

void RealTimeDisplay::offerNext(QStringList journals) {
    while (!journals.isEmpty()) {
        const QString path = journals.takeFirst();
        MeasurementJournal::Recovery recovery = MeasurementJournal::recoverJournal(path);
        if (recovery.data == nullptr) {
            // A journal that cannot be read is kept for a look, under a name never offered again.
            if (recovery.damaged) {
                const QString aside = MeasurementJournal::setJournalAside(path);
                m_ui.showMessage(Texts::journalNotReadable() + QLatin1Char('\n') +
                                 Texts::damagedFileKeptAs() + QLatin1Char('\n') +
                                 (aside.isEmpty() ? path : aside));
            } else {
                MeasurementJournal::removeJournal(path);
            }
            continue;
        }
        QString question = Texts::unsavedMeasurementFound().arg(recovery.data->firstRecordTimeText());
        if (!recovery.skipped.empty())
            question += QStringLiteral("\n\n") + Texts::journalPartlyRead() + QLatin1Char('\n') +
                        skippedLinesMessage(recovery.skipped).join(u'\n');
        auto held = std::make_shared<std::unique_ptr<DataSet>>(std::move(recovery.data));
        m_ui.askYesNoCancel(question, [this, path, held, journals](QuestionAnswer answer) {
            // Opened, the journal goes with its window (saved, or let go by the user);
            // declined, at once; put off (Cancel, Esc), it stays and is offered at the
            // next start. The window shows an ended measurement: it can be saved,
            // printed and looked through, and has nothing to end.
            DataWindow* window =
                answer == QuestionAnswer::Yes ? m_main.openDataWindow(std::move(*held)) : nullptr;
            if (window != nullptr) {
                window->setRealTimeMode(false);
                connect(window, &QObject::destroyed, this,
                        [path] { MeasurementJournal::removeJournal(path); });
            } else if (answer != QuestionAnswer::Cancel) {
                MeasurementJournal::removeJournal(path);
            }
            offerNext(journals);
        });
        return;
    }
}

// Closing the window stops at once, without the save question of the end (the
// window's own closing asks).
void RealTimeDisplay::windowClosing() {
    if (m_measurement.status() == 1) m_measurement.end(RealTimeEnd::WindowGone);
    m_window.clear();
}

} // namespace talix
