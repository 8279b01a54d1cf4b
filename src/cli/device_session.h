#pragma once
// The device stack of one talix-cli command, built as the application builds it:
// the adapter list chosen by the command line, the serial link, the application
// state with its command channel and command set, and the 100 ms adapter watch.
// Connect waits for the watch to find the adapter, for the connection (pin
// pulse, port probing) and for the first status read; RunJob starts a device job
// and waits for the end of its chain (the panel enabled again, the channel idle).
// Both report through callbacks from the event loop; nothing here waits in a loop.
#include "cli/cli_device_clock.h"
#include "cli/cli_result.h"
#include "cli/console_device_ui.h"
#include "cli/terminal_progress_bar.h"
#include "device/port_resolver.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace talix {

namespace sim {
class SimulatedAdapter;
}

class AdapterLibrary;
class ApplicationStatus;
class QtSerialLink;
struct CliContext;

// Where the logger is: the machine's USB adapters, the built-in simulated
// logger, or a serial device path.
struct DeviceChoice {
    enum class Kind { UsbAdapters, Demo, Port };
    Kind kind = Kind::UsbAdapters;
    QString portPath;
    // The built-in logger has its demo recording (it is recording); otherwise it
    // is a new logger, stopped with nothing recorded.
    bool demoRecording = true;
};

class DeviceSession : public QObject {
    Q_OBJECT
public:
    DeviceSession(const DeviceChoice& choice, CliContext& context);
    ~DeviceSession() override;

    // Connects and reads the status; done gets none on success, else the failure.
    void Connect(std::function<void(std::optional<CliResult>)> done);
    // Runs a device job to the end of its chain; done gets the messages the job
    // showed meanwhile (none when all went well).
    void RunJob(int job, std::function<void(const QStringList& messages)> done);

    ApplicationStatus& App() { return *app_; }
    ConsoleDeviceUi& Ui() { return ui_; }
    DeviceClock& Clock() { return clock_; }
    // The serial device of the connected adapter; empty when it has none.
    QString PortPath() const;
    // The failure for a message of the device jobs.
    CliResult FailureOfMessage(const QString& message) const;

private:
    enum class Phase { Idle, Connecting, Job };

    bool BuildAdapters(const DeviceChoice& choice);
    void ScheduleSettle();
    void Settle();
    void SettleConnection();
    void FinishConnection(std::optional<CliResult> failure);
    void OnProgress(bool running);
    void DrawProgress();

    CliContext& context_;
    CliDeviceClock clock_;
    std::unique_ptr<sim::SimulatedAdapter> own_demo_;
    PortResolver resolver_;
    std::unique_ptr<QtSerialLink> link_;
    ConsoleDeviceUi ui_;
    std::unique_ptr<AdapterLibrary> adapters_;
    std::unique_ptr<ApplicationStatus> app_;
    QString setup_failure_;
    QString last_port_path_;

    Phase phase_ = Phase::Idle;
    bool settle_pending_ = false;
    bool was_connected_ = false;
    std::function<void(std::optional<CliResult>)> connected_;
    std::function<void(const QStringList&)> job_done_;

    QTimer hard_check_;
    QTimer adapter_wait_;
    QTimer progress_timer_;
    TerminalProgressBar progress_bar_;
};

} // namespace talix
