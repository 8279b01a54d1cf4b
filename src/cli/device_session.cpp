#include "cli/device_session.h"

#include "app/application_status.h"
#include "app/demo_adapter_library.h"
#include "cli/cli_context.h"
#include "cli/device_failure_text.h"
#include "core/lang_japanese.h"
#include "device/command_channel.h"
#include "device/command_kzt02001.h"
#include "device/fixed_port_adapter_library.h"
#include "device/ftdi_adapter_library.h"
#include "device/qt_serial_link.h"
#include "sim/simulated_adapter.h"

namespace talix {

namespace {

constexpr int kHardCheckMs = 100;
constexpr int kProgressTickMs = 100;

} // namespace

DeviceSession::DeviceSession(const DeviceChoice& choice, CliContext& context)
    : context_(context), clock_(context.pcClock), progress_bar_(context.err, context.errIsTerminal) {
    link_ = std::make_unique<QtSerialLink>(resolver_);
    if (!BuildAdapters(choice)) return;
    app_ = std::make_unique<ApplicationStatus>(*adapters_, *link_, clock_, ui_);
    ui_.onChange = [this] { ScheduleSettle(); };
    ui_.onProgress = [this](bool running) { OnProgress(running); };
    connect(app_.get(), &ApplicationStatus::UpdateTALIXInfomationRequested, this,
            &DeviceSession::ScheduleSettle);
    connect(app_.get(), &ApplicationStatus::EnableMainWindowRequested, this, &DeviceSession::ScheduleSettle);

    hard_check_.setInterval(kHardCheckMs);
    connect(&hard_check_, &QTimer::timeout, this, [this] { app_->HardCheck(); });
    adapter_wait_.setSingleShot(true);
    connect(&adapter_wait_, &QTimer::timeout, this, [this] {
        if (phase_ != Phase::Connecting || app_->IsConnected()) return;
        FinishConnection(CliResult::Failure(
            kExitDeviceFailure, QStringLiteral("no logger adapter found (a USB adapter whose serial number "
                                               "holds \"KZT\")")));
    });
    progress_timer_.setInterval(kProgressTickMs);
    connect(&progress_timer_, &QTimer::timeout, this, &DeviceSession::DrawProgress);
}

DeviceSession::~DeviceSession() {
    hard_check_.stop();
    progress_timer_.stop();
    progress_bar_.Clear();
}

bool DeviceSession::BuildAdapters(const DeviceChoice& choice) {
    switch (choice.kind) {
    case DeviceChoice::Kind::Demo: {
        sim::SimulatedAdapter* logger = context_.demoLogger;
        if (logger == nullptr) {
            sim::SimOptions options;
            options.demo = choice.demoRecording;
            own_demo_ = std::make_unique<sim::SimulatedAdapter>(options, context_.pcClock);
            logger = own_demo_.get();
        }
        // Only the simulated logger's port resolves: the machine's adapters are left alone.
        resolver_.SetTtyUsbRule(false);
        adapters_ = std::make_unique<DemoAdapterLibrary>(*logger, resolver_);
        if (own_demo_ && !own_demo_->plugIn()) {
            setup_failure_ =
                QStringLiteral("the built-in simulated logger could not open a pseudo-terminal: ") +
                own_demo_->server().errorString();
            return false;
        }
        return true;
    }
    case DeviceChoice::Kind::Port:
        resolver_.SetTtyUsbRule(false);
        adapters_ = std::make_unique<FixedPortAdapterLibrary>(
            resolver_, QStringLiteral("KZT-PORT"), QStringLiteral("serial port ") + choice.portPath,
            choice.portPath);
        return true;
    case DeviceChoice::Kind::UsbAdapters:
        adapters_ = std::make_unique<FtdiAdapterLibrary>();
        return true;
    }
    return false;
}

QString DeviceSession::PortPath() const {
    if (!app_ || !app_->IsConnected()) return last_port_path_;
    return resolver_.PortPath(app_->GetAdapterRecord().ComPortNumber);
}

CliResult DeviceSession::FailureOfMessage(const QString& message) const {
    const int code = message == Lang().LANG_0044() ? kExitNothingRecorded : kExitDeviceFailure;
    return CliResult::Failure(code, ReasonOfDeviceMessage(message, PortPath()));
}

void DeviceSession::Connect(std::function<void(std::optional<CliResult>)> done) {
    if (!app_) {
        done(CliResult::Failure(kExitDeviceFailure, setup_failure_));
        return;
    }
    connected_ = std::move(done);
    phase_ = Phase::Connecting;
    was_connected_ = false;
    ui_.ClearMessages();
    hard_check_.start();
    adapter_wait_.start(context_.adapterWaitMs);
}

void DeviceSession::RunJob(int job, std::function<void(const QStringList& messages)> done) {
    job_done_ = std::move(done);
    phase_ = Phase::Job;
    ui_.ClearMessages();
    app_->CommandSet().StartJob(job);
    ScheduleSettle();
}

// The device layer reports from deep inside its handlers, often just before it
// starts the next job of a chain; the state is judged once the handler is done.
void DeviceSession::ScheduleSettle() {
    if (settle_pending_) return;
    settle_pending_ = true;
    QTimer::singleShot(0, this, [this] {
        settle_pending_ = false;
        Settle();
    });
}

void DeviceSession::Settle() {
    if (phase_ == Phase::Connecting) {
        SettleConnection();
        return;
    }
    if (phase_ != Phase::Job || !ui_.PanelEnabled() || app_->Channel().IsRunning()) return;
    phase_ = Phase::Idle;
    const auto done = std::move(job_done_);
    job_done_ = nullptr;
    if (done) done(ui_.Messages());
}

void DeviceSession::SettleConnection() {
    if (app_->IsConnected()) {
        was_connected_ = true;
        last_port_path_ = PortPath();
    }
    if (!ui_.Questions().isEmpty()) {
        // The connection could not be started and the retry was declined.
        FinishConnection(CliResult::Failure(kExitDeviceFailure, ReasonOfUnansweredPort(last_port_path_)));
    } else if (!ui_.Messages().isEmpty()) {
        FinishConnection(FailureOfMessage(ui_.Messages().constFirst()));
    } else if (was_connected_ && !app_->IsConnected()) {
        FinishConnection(CliResult::Failure(
            kExitDeviceFailure, QStringLiteral("the logger's adapter was pulled out while connecting")));
    } else if (app_->IsConnected() && app_->GetCurrentStatus() && ui_.PanelEnabled() &&
               !app_->Channel().IsRunning()) {
        FinishConnection(std::nullopt);
    }
}

void DeviceSession::FinishConnection(std::optional<CliResult> failure) {
    phase_ = Phase::Idle;
    adapter_wait_.stop();
    const auto done = std::move(connected_);
    connected_ = nullptr;
    if (done) done(std::move(failure));
}

void DeviceSession::OnProgress(bool running) {
    if (!running) {
        progress_timer_.stop();
        progress_bar_.Clear();
        return;
    }
    progress_timer_.start();
    DrawProgress();
}

void DeviceSession::DrawProgress() {
    progress_bar_.Show(Lang().LANG_0046(), app_->Channel().Input_ProgressRatio());
}

} // namespace talix
