/*
 * Turns LoggerJobs signals into window and message updates. The panel goes off when a job starts
 * and download progress follows downloadRunning. At each job's end a message is shown or the
 * download is kept, and then the panel comes back only when no further job is pending.
 */
#include "app/job_reactions.h"

#include "app/device_windows.h"
#include "core/texts.h"
#include "data/data_set.h"
#include "device/device_ui.h"
#include "device/logger_jobs.h"

namespace talix {

JobReactions::JobReactions(LoggerJobs& jobs, DeviceUi& ui, DeviceWindows& windows, QObject* parent)
    : QObject(parent), m_jobs(jobs), m_ui(ui), m_windows(windows) {
    connect(&m_jobs, &LoggerJobs::jobStarted, this, [this] { m_windows.setOperationPanelEnabled(false); });
    connect(&m_jobs, &LoggerJobs::jobEnded, this, &JobReactions::jobEnded);
    connect(&m_jobs, &LoggerJobs::downloadRunning, this,
            [this](bool running) { m_windows.showDownloadProgress(running); });
}

void JobReactions::jobEnded(const JobResult& result) {
    // Real-time reading results get no message here, since the measurement reports its own end.
    if (result.job != LoggerJob::ReadSample) {
        if (!result.succeeded()) {
            // A failure with an empty message shows nothing.
            if (!result.message.isEmpty()) m_ui.showMessage(result.message);
        } else if (isSettingJob(result.job)) {
            m_ui.showMessage(Texts::settingDone());
        } else if (result.job == LoggerJob::StopAndDownload && result.producedData) {
            keepDownload();
        }
    }
    // A logger whose adapter's port cannot be reached takes no actions: the panel stays off.
    const bool unreachable = result.job == LoggerJob::Connect && result.outcome == JobOutcome::RefusedByState;
    // After keepDownload has started MarkDownloaded, hasJob is true, so the panel stays off until
    // that job ends.
    if (!m_jobs.hasJob() && !unreachable) m_windows.setOperationPanelEnabled(true);
}

// The logger's data count as downloaded only once a window holds them.
void JobReactions::keepDownload() {
    std::unique_ptr<DataSet> data = m_jobs.takeData();
    // No data, or a window that refuses them, gives a message, and the logger is not marked as
    // downloaded.
    if (!data || !m_windows.openDataWindow(std::move(data))) {
        m_ui.showMessage(Texts::downloadFailed());
        return;
    }
    m_jobs.startJob(LoggerJob::MarkDownloaded);
}

} // namespace talix
