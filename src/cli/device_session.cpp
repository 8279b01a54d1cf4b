#include "cli/device_session.h"

#include "app/adapter_choice.h"
#include "app/application_status.h"
#include "cli/cli_context.h"
#include "cli/device_failure_text.h"
#include "core/texts.h"
#include "device/adapter_library.h"
#include "device/command_channel.h"
#include "device/logger_jobs.h"
#include "device/qt_serial_link.h"
#include "sim/simulated_adapter.h"

namespace talix {

namespace {

constexpr int kHardCheckMs = 100;
constexpr int kProgressTickMs = 100;

} // namespace

DeviceSession::DeviceSession(const AdapterChoice& choice, CliContext& context)
    : m_context(context), m_clock(context.pcClock), m_progressBar(context.err, context.errIsTerminal) {
    m_link = std::make_unique<QtSerialLink>(m_resolver);
    if (!buildAdapters(choice)) return;
    m_app = std::make_unique<ApplicationStatus>(*m_adapters, *m_link, m_clock, m_ui);
    m_ui.onChange = [this] { scheduleSettle(); };
    m_ui.onProgress = [this](bool running) { onProgress(running); };
    connect(m_app.get(), &ApplicationStatus::statusDisplayRequested, this, &DeviceSession::scheduleSettle);
    connect(m_app.get(), &ApplicationStatus::enableMainWindowRequested, this, &DeviceSession::scheduleSettle);

    m_hardCheck.setInterval(kHardCheckMs);
    connect(&m_hardCheck, &QTimer::timeout, this, [this] { m_app->hardCheck(); });
    m_adapterWait.setSingleShot(true);
    connect(&m_adapterWait, &QTimer::timeout, this, [this] {
        if (m_phase != Phase::Connecting || m_app->isConnected()) return;
        finishConnection(CliResult::failure(
            kExitDeviceFailure, QStringLiteral("no logger adapter found (a USB adapter whose serial number "
                                               "holds \"KZT\")")));
    });
    m_progressTimer.setInterval(kProgressTickMs);
    connect(&m_progressTimer, &QTimer::timeout, this, &DeviceSession::drawProgress);
}

DeviceSession::~DeviceSession() {
    m_hardCheck.stop();
    m_progressTimer.stop();
    m_progressBar.clear();
}

bool DeviceSession::buildAdapters(const AdapterChoice& choice) {
    sim::SimulatedAdapter* logger = m_context.demoLogger;
    if (choice.kind == AdapterChoice::Kind::Demo && logger == nullptr) {
        sim::SimOptions options;
        options.demo = choice.demoRecording;
        m_ownDemo = std::make_unique<sim::SimulatedAdapter>(options, m_context.pcClock);
        logger = m_ownDemo.get();
    }
    m_adapters = createAdapterLibrary(choice, m_resolver, logger);
    if (m_ownDemo && !m_ownDemo->plugIn()) {
        m_setupFailure = QStringLiteral("the built-in simulated logger could not open a pseudo-terminal: ") +
                         m_ownDemo->server().errorString();
        return false;
    }
    return true;
}

QString DeviceSession::portPath() const {
    if (!m_app || !m_app->isConnected()) return m_lastPortPath;
    return m_resolver.portPath(m_app->adapterRecord().comPortNumber);
}

CliResult DeviceSession::failureOfMessage(const QString& message) const {
    const int code = message == Texts::noDownloadData() ? kExitNothingRecorded : kExitDeviceFailure;
    return CliResult::failure(code, reasonOfDeviceMessage(message, portPath()));
}

void DeviceSession::connectLogger(std::function<void(std::optional<CliResult>)> done) {
    if (!m_app) {
        done(CliResult::failure(kExitDeviceFailure, m_setupFailure));
        return;
    }
    m_connected = std::move(done);
    m_phase = Phase::Connecting;
    m_wasConnected = false;
    m_ui.clearMessages();
    m_hardCheck.start();
    m_adapterWait.start(m_context.adapterWaitMs);
}

void DeviceSession::runJob(int job, std::function<void(const QStringList& messages)> done) {
    m_jobDone = std::move(done);
    m_phase = Phase::Job;
    m_ui.clearMessages();
    m_app->commandSet().startJob(job);
    scheduleSettle();
}

// The device layer reports from deep inside its handlers, often just before it
// starts the next job of a chain; the state is judged once the handler is done.
void DeviceSession::scheduleSettle() {
    if (m_settlePending) return;
    m_settlePending = true;
    QTimer::singleShot(0, this, [this] {
        m_settlePending = false;
        settle();
    });
}

void DeviceSession::settle() {
    if (m_phase == Phase::Connecting) {
        settleConnection();
        return;
    }
    if (m_phase != Phase::Job || !m_ui.panelEnabled() || m_app->channel().isRunning()) return;
    m_phase = Phase::Idle;
    const auto done = std::move(m_jobDone);
    m_jobDone = nullptr;
    // The setting jobs confirm with a message of their own; that is no failure.
    QStringList failures = m_ui.messages();
    failures.removeAll(Texts::settingDone());
    if (done) done(failures);
}

void DeviceSession::settleConnection() {
    if (m_app->isConnected()) {
        m_wasConnected = true;
        m_lastPortPath = portPath();
    }
    if (!m_ui.questions().isEmpty()) {
        // The connection could not be started and the retry was declined.
        finishConnection(CliResult::failure(kExitDeviceFailure, reasonOfUnansweredPort(m_lastPortPath)));
    } else if (!m_ui.messages().isEmpty()) {
        finishConnection(failureOfMessage(m_ui.messages().constFirst()));
    } else if (m_wasConnected && !m_app->isConnected()) {
        finishConnection(CliResult::failure(
            kExitDeviceFailure, QStringLiteral("the logger's adapter was pulled out while connecting")));
    } else if (m_app->isConnected() && m_app->currentStatus() && m_ui.panelEnabled() &&
               !m_app->channel().isRunning()) {
        finishConnection(std::nullopt);
    }
}

void DeviceSession::finishConnection(std::optional<CliResult> failure) {
    m_phase = Phase::Idle;
    m_adapterWait.stop();
    const auto done = std::move(m_connected);
    m_connected = nullptr;
    if (done) done(std::move(failure));
}

void DeviceSession::onProgress(bool running) {
    if (!running) {
        m_progressTimer.stop();
        m_progressBar.clear();
        return;
    }
    m_progressTimer.start();
    drawProgress();
}

void DeviceSession::drawProgress() {
    m_progressBar.show(Texts::downloading(), m_app->channel().inputProgressRatio());
}

} // namespace talix
