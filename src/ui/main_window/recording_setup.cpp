/*
 * Opens the operation panel's setup dialogs and hands their result to the logger. open() first
 * raises any interval question or dialog that is still visible instead of opening a second one.
 * For a recording start on a model with usage modes it shows the usage mode question first, and
 * that question's answer leads to openDialog(). The settings dialog's submitted signal either goes
 * straight to submit() or, for a new interval on a logger holding an undownloaded recording, goes
 * through askBeforeIntervalChange(). All dialogs delete themselves on close, so the QPointer
 * fields become null once they are gone.
 */
#include "ui/main_window/recording_setup.h"

#include "app/application_status.h"
#include "app/status_lines.h"
#include "core/texts.h"
#include "device/logger_job.h"
#include "device/logger_jobs.h"
#include "ui/main_window/main_window_device_ui.h"
#include "ui/recording/usage_mode_dialog.h"

namespace talix {

RecordingSetup::RecordingSetup(ApplicationStatus& app, MainWindowDeviceUi& ui, const DeviceClock& clock,
                               QWidget* owner)
    : QObject(owner), m_app(app), m_ui(ui), m_clock(clock), m_owner(owner) {}

void RecordingSetup::open(Layout layout) {
    // A dialog that has closed may wait for its deletion: only a visible one counts.
    const bool dialogOpen = m_dialog && m_dialog->isVisible();
    // A pending interval question is checked before the dialogs and wins over them.
    if (m_intervalQuestion.isOpen()) {
        intervalQuestion()->raise();
        intervalQuestion()->activateWindow();
        return;
    }
    if (dialogOpen || (m_question && m_question->isVisible())) {
        QWidget* open = dialogOpen ? static_cast<QWidget*>(m_dialog) : m_question;
        open->raise();
        open->activateWindow();
        return;
    }
    const LoggerStatus current = m_app.currentStatus().value_or(LoggerStatus());
    // Any layout other than a recording start, or a model without usage modes, skips the question
    // and opens the settings dialog with UsageMode::NotSet.
    if (layout != Layout::RecordStart || !current.hasUsageModes()) {
        openDialog(layout, UsageMode::NotSet);
        return;
    }
    m_question = new UsageModeDialog(m_owner);
    m_question->setAttribute(Qt::WA_DeleteOnClose);
    m_question->setWindowModality(Qt::ApplicationModal);
    // The answer is read from the dialog that emitted finished. No mode means the question was
    // dismissed: the user is told that recording was not started, and no settings dialog opens.
    connect(m_question, &QDialog::finished, this, [this, question = m_question.data()] {
        const std::optional<UsageMode> mode = question->usageMode();
        if (!mode) {
            m_ui.showMessage(Texts::recordingNotStarted());
            return;
        }
        openDialog(Layout::RecordStart, *mode);
    });
    m_question->open();
}

void RecordingSetup::openDialog(Layout layout, UsageMode usageMode) {
    const LoggerStatus current = m_app.currentStatus().value_or(LoggerStatus());
    m_dialog = new RecordingSettingsDialog(layout, current, usageMode, m_clock, m_owner);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog->setWindowModality(Qt::ApplicationModal);
    // The message is shown over the settings dialog while it is visible, and over the owner
    // otherwise.
    connect(m_dialog, &RecordingSettingsDialog::messageRequested, this, [this](const QString& text) {
        const bool overDialog = m_dialog && m_dialog->isVisible();
        m_ui.showMessage(text, overDialog ? static_cast<QWidget*>(m_dialog) : m_owner.data());
    });
    connect(m_dialog, &RecordingSettingsDialog::submitted, this, [this](LoggerJob job) {
        const LoggerStatus request = m_dialog->request().deepCopy();
        // Only a SetInterval job is held back, and only while the current status holds a recording
        // never downloaded. Every other job is submitted at once.
        const bool retimes = job == LoggerJob::SetInterval &&
                             holdsUndownloadedRecording(m_app.currentStatus().value_or(LoggerStatus()));
        if (retimes)
            askBeforeIntervalChange(request);
        else
            submit(job, request);
    });
    m_dialog->open();
}

void RecordingSetup::submit(LoggerJob job, const LoggerStatus& request) {
    // The request is stored first, so it is already in place when the job starts.
    m_app.setRequestStatus(request);
    m_app.commandSet().startJob(job);
}

void RecordingSetup::askBeforeIntervalChange(const LoggerStatus& request) {
    // The answer comes later than this call, so the lambda keeps its own deep copy of the request
    // rather than the caller's reference.
    m_intervalQuestion.ask(m_owner, [this, request = request.deepCopy()](IntervalChangeAnswer answer) {
        switch (answer) {
        case IntervalChangeAnswer::DownloadFirst:
            // The logger is stopped (it takes a new interval only then): the
            // panel's download, which leaves the interval as it is.
            m_app.commandSet().startJob(LoggerJob::StopAndDownload);
            break;
        case IntervalChangeAnswer::ChangeAnyway:
            submit(LoggerJob::SetInterval, request);
            break;
        // Cancel sends nothing, and the logger keeps its interval.
        case IntervalChangeAnswer::Cancel:
            break;
        }
    });
}

} // namespace talix
