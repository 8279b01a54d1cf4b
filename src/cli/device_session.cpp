/*
 * Drives one command's device stack through the connection and single jobs, turning LoggerJobs and
 * ApplicationStatus signals into one-shot callbacks. connectLogger stores its callback in
 * m_connected and starts the adapter watch and a timeout. The Connect job ending, a disconnect, or
 * the timeout each call finishConnection, which clears the callback before calling it, so only the
 * first report counts. runJob records the job it awaits, and onJobEnded delivers that job's result
 * once and ignores the rest. While a download runs, a timer redraws a progress bar on standard
 * error.
 */
#include "cli/device_session.h"

#include "app/application_status.h"
#include "cli/cli_context.h"
#include "cli/device_failure_text.h"
#include "core/texts.h"
#include "device/command_channel.h"
#include "device/logger_jobs.h"

namespace talix {

namespace {

// The redraw interval of the download progress bar: ten redraws a second.
constexpr int kProgressTickMs = 100;

DeviceStack::Options stackOptions(const AdapterChoice& choice, const CliContext& context) {
    DeviceStack::Options options;
    options.choice = choice;
    options.demoLogger = context.demoLogger;
    options.pcClock = context.pcClock;
    return options;
}

} // namespace

// m_ui is declared before m_devices in the header, so it is built first and is ready when passed
// to the stack's constructor.
DeviceSession::DeviceSession(const AdapterChoice& choice, CliContext& context)
    : m_context(context), m_ui(context.err),
      m_devices(std::make_unique<DeviceStack>(stackOptions(choice, context), m_ui)),
      m_progressBar(context.err, context.errIsTerminal) {
    LoggerJobs& jobs = m_devices->jobs();
    connect(&jobs, &LoggerJobs::jobStarted, this, &DeviceSession::onJobStarted);
    connect(&jobs, &LoggerJobs::jobEnded, this, &DeviceSession::onJobEnded);
    connect(&jobs, &LoggerJobs::downloadRunning, this, &DeviceSession::onDownloadRunning);
    connect(&m_devices->status(), &ApplicationStatus::disconnected, this, &DeviceSession::onDisconnected);

    m_adapterWait.setSingleShot(true);
    // Reports only when a connection is still pending and no adapter got connected; once an
    // adapter is connected, the connection job reports instead.
    connect(&m_adapterWait, &QTimer::timeout, this, [this] {
        if (!m_connected || app().isConnected()) return;
        finishConnection(CliResult::failure(
            kExitDeviceFailure, QStringLiteral("no logger adapter found (a USB adapter whose serial number "
                                               "holds \"KZT\")")));
    });
    m_progressTimer.setInterval(kProgressTickMs);
    connect(&m_progressTimer, &QTimer::timeout, this, &DeviceSession::drawProgress);
}

// Stops the adapter watch and the redraw timer and wipes the bar's line before the stack is
// destroyed.
DeviceSession::~DeviceSession() {
    m_devices->stopAdapterWatch();
    m_progressTimer.stop();
    m_progressBar.clear();
}

CliResult DeviceSession::failureOf(const JobResult& result) const {
    // An empty logger gets its own exit status, kExitNothingRecorded, apart from every other
    // failure; the reason names the port last connected.
    const int code = result.outcome == JobOutcome::NothingRecorded ? kExitNothingRecorded : kExitDeviceFailure;
    return CliResult::failure(code, reasonOfJobResult(result, m_lastPortPath));
}

void DeviceSession::connectLogger(std::function<void(std::optional<CliResult>)> done) {
    // A stack that failed to set up reports at once, from inside this call, without starting the
    // watch or the timer.
    if (!m_devices->isReady()) {
        done(CliResult::failure(kExitDeviceFailure, m_devices->setupFailure()));
        return;
    }
    m_connected = std::move(done);
    m_devices->startAdapterWatch();
    m_adapterWait.start(m_context.adapterWaitMs);
}

void DeviceSession::runJob(LoggerJob job, std::function<void(const JobResult&)> done) {
    // One awaited job at a time: calling runJob again before the first job ends replaces both the
    // awaited job and its callback.
    m_awaited = job;
    m_jobDone = std::move(done);
    jobs().startJob(job);
}

// The adapter watch connects the logger by starting the connection job: the
// port it reaches is the one every later failure names.
void DeviceSession::onJobStarted() {
    if (app().isConnected()) m_lastPortPath = m_devices->portPath();
}

void DeviceSession::onJobEnded(const JobResult& result) {
    onDownloadRunning(false); // what follows a download is said below its progress bar
    // A Connect ending is consumed here only while a connection is pending; one ending later falls
    // through to the awaited-job check.
    if (result.job == LoggerJob::Connect && m_connected) {
        if (result.succeeded())
            finishConnection(std::nullopt);
        else
            finishConnection(failureOf(result));
        return;
    }
    if (!m_awaited || result.job != *m_awaited) return;
    m_awaited.reset();
    // The callback is moved out and the members cleared before the call, so it may call runJob
    // again, as the download does once its file is saved.
    const auto done = std::move(m_jobDone);
    m_jobDone = nullptr;
    if (done) done(result);
}

void DeviceSession::onDisconnected() {
    if (m_connected)
        finishConnection(CliResult::failure(
            kExitDeviceFailure, QStringLiteral("the logger's adapter was pulled out while connecting")));
}

// Clearing m_connected before the call turns later reports, such as a late timeout or a
// disconnect, into no-ops.
void DeviceSession::finishConnection(std::optional<CliResult> failure) {
    m_adapterWait.stop();
    const auto done = std::move(m_connected);
    m_connected = nullptr;
    if (done) done(std::move(failure));
}

void DeviceSession::onDownloadRunning(bool running) {
    if (!running) {
        m_progressTimer.stop();
        m_progressBar.clear();
        return;
    }
    m_progressTimer.start();
    drawProgress();
}

void DeviceSession::drawProgress() {
    m_progressBar.show(Texts::downloading(), m_devices->channel().inputProgressRatio());
}

} // namespace talix
