#pragma once
// The device stack of one talix-cli command, built as the application builds it:
// the adapter list chosen by the command line, the serial link, the application
// state with its command channel and command set, and the 100 ms adapter watch.
// Connect waits for the watch to find the adapter, for the connection (pin
// pulse, port probing) and for the first status read; runJob starts a device job
// and waits for the end of its chain (the panel enabled again, the channel idle).
// Both report through callbacks from the event loop; nothing here waits in a loop.
#include "app/adapter_choice.h"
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

class DeviceSession : public QObject {
    Q_OBJECT
public:
    DeviceSession(const AdapterChoice& choice, CliContext& context);
    ~DeviceSession() override;

    // Connects and reads the status; done gets none on success, else the failure.
    void connectLogger(std::function<void(std::optional<CliResult>)> done);
    // Runs a device job to the end of its chain; done gets the messages of failure
    // the job showed meanwhile (none when all went well; a setting job's
    // confirmation, 設定しました, is none of them).
    void runJob(int job, std::function<void(const QStringList& messages)> done);

    ApplicationStatus& app() { return *m_app; }
    ConsoleDeviceUi& ui() { return m_ui; }
    DeviceClock& clock() { return m_clock; }
    // The serial device of the connected adapter; empty when it has none.
    QString portPath() const;
    // The failure for a message of the device jobs.
    CliResult failureOfMessage(const QString& message) const;

private:
    enum class Phase { Idle, Connecting, Job };

    bool buildAdapters(const AdapterChoice& choice);
    void scheduleSettle();
    void settle();
    void settleConnection();
    void finishConnection(std::optional<CliResult> failure);
    void onProgress(bool running);
    void drawProgress();

    CliContext& m_context;
    CliDeviceClock m_clock;
    std::unique_ptr<sim::SimulatedAdapter> m_ownDemo;
    PortResolver m_resolver;
    std::unique_ptr<QtSerialLink> m_link;
    ConsoleDeviceUi m_ui;
    std::unique_ptr<AdapterLibrary> m_adapters;
    std::unique_ptr<ApplicationStatus> m_app;
    QString m_setupFailure;
    QString m_lastPortPath;

    Phase m_phase = Phase::Idle;
    bool m_settlePending = false;
    bool m_wasConnected = false;
    std::function<void(std::optional<CliResult>)> m_connected;
    std::function<void(const QStringList&)> m_jobDone;

    QTimer m_hardCheck;
    QTimer m_adapterWait;
    QTimer m_progressTimer;
    TerminalProgressBar m_progressBar;
};

} // namespace talix
