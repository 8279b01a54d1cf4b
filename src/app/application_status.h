#pragma once
// The application's global state and the watch on the USB adapter: the
// connected flag, the adapter record, the published (current) status and the
// status the user requested; the detection tick that turns the plugging-in of a
// logger's adapter into a connection and its removal into a disconnection. It
// owns the command channel and the command set for the whole run.
//
// Status records are handed out and taken in only as deep copies.
#include "device/adapter_record.h"
#include "device/device_host.h"
#include "model/logger_status.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace talix {

class AdapterLibrary;
class AdapterPinPulse;
class AdapterSearch;
class CommandChannel;
class LoggerJobs;
class DeviceClock;
class DeviceUi;
class SerialLink;

class ApplicationStatus : public QObject, public DeviceHost {
    Q_OBJECT
public:
    // findAdapter results.
    static constexpr int kNoAdapter = 0;
    static constexpr int kNothingNew = 1;
    static constexpr int kAdapterFound = 2;

    // Starts disconnected, with no adapter recorded and an empty work status.
    ApplicationStatus(AdapterLibrary& adapters, SerialLink& link, DeviceClock& clock, DeviceUi& ui,
                      QObject* parent = nullptr);
    ~ApplicationStatus() override;

    bool isConnected() const { return m_isConnected; }
    AdapterRecord adapterRecord() const override { return m_adapterRecord; }

    // None until the first status was published / the first request stored.
    std::optional<LoggerStatus> currentStatus() const;
    void publishStatus(const LoggerStatus& status) override;
    std::optional<LoggerStatus> requestStatus() const override;
    void setRequestStatus(const LoggerStatus& status);

    // One detection tick (the main window calls it every 100 ms). A tick that comes
    // while the previous one is still reading the adapter list is skipped.
    void hardCheck();
    // 0 no adapter, 1 nothing new, 2 a logger adapter found and recorded. The
    // result comes at once, or after 100 ms per listed device while scanning.
    void findAdapter(std::function<void(int result)> done);
    void onConnect();
    void onDisconnect();
    void pulseAdapterPins(std::function<void()> done) override;
    // A port failure under a job: disconnected, so that the panel shows the
    // not-connected state and the adapter watch connects the logger again.
    void linkLost() override;

    CommandChannel& channel() { return *m_channel; }
    LoggerJobs& commandSet() { return *m_commandSet; }

signals:
    // The operation panel should redraw from isConnected and the current status.
    void statusDisplayRequested();
    // The main window should be enabled.
    void enableMainWindowRequested();
    // The logger's adapter was pulled out or its port failed under a job.
    void disconnected();

private:
    AdapterLibrary& m_adapters;
    std::unique_ptr<CommandChannel> m_channel;
    std::unique_ptr<LoggerJobs> m_commandSet;
    std::unique_ptr<AdapterPinPulse> m_pulse;
    std::unique_ptr<AdapterSearch> m_search;

    bool m_isConnected = false;
    AdapterRecord m_adapterRecord;
    std::optional<LoggerStatus> m_currentStatus;
    std::optional<LoggerStatus> m_requestStatus;
};

} // namespace talix
