#pragma once
// The device stack of one talix-cli command (the stack the application builds,
// on the adapters the command line chose) and the two things a command waits
// for: the connection (the adapter watch finds the adapter, the connection job
// probes the port and reads the status) and the result of one job. Both report
// through callbacks from the event loop; nothing here waits in a loop.
#include "app/adapter_choice.h"
#include "app/device_stack.h"
#include "cli/cli_result.h"
#include "cli/console_device_ui.h"
#include "cli/terminal_progress_bar.h"
#include "device/job_result.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace talix {

class ApplicationStatus;
class LoggerJobs;
struct CliContext;

class DeviceSession : public QObject {
    Q_OBJECT
public:
    DeviceSession(const AdapterChoice& choice, CliContext& context);
    ~DeviceSession() override;

    // Connects and reads the status; done gets none on success, else the failure.
    void connectLogger(std::function<void(std::optional<CliResult>)> done);
    // Starts a device job; done gets its result.
    void runJob(LoggerJob job, std::function<void(const JobResult& result)> done);

    DeviceStack& devices() { return *m_devices; }
    ApplicationStatus& app() { return m_devices->status(); }
    LoggerJobs& jobs() { return m_devices->jobs(); }
    DeviceClock& clock() { return m_devices->clock(); }
    // The serial device of the adapter last connected; empty before one was.
    const QString& portPath() const { return m_lastPortPath; }
    // The command's failure for a job that did not succeed.
    CliResult failureOf(const JobResult& result) const;

private:
    void onJobStarted();
    void onJobEnded(const JobResult& result);
    void onDisconnected();
    void finishConnection(std::optional<CliResult> failure);
    void onDownloadRunning(bool running);
    void drawProgress();

    CliContext& m_context;
    ConsoleDeviceUi m_ui;
    std::unique_ptr<DeviceStack> m_devices;
    QString m_lastPortPath;

    std::function<void(std::optional<CliResult>)> m_connected; // while connecting
    std::optional<LoggerJob> m_awaited;                        // the job runJob waits for
    std::function<void(const JobResult&)> m_jobDone;

    QTimer m_adapterWait;
    QTimer m_progressTimer;
    TerminalProgressBar m_progressBar;
};

} // namespace talix
