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
#include "model/hard_status.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace talix {

class AdapterLibrary;
class AdapterPinPulse;
class AdapterSearch;
class CommandChannel;
class CommandKZT02001;
class DeviceClock;
class DeviceUi;
class RealTimeHooks;
class SerialLink;

class ApplicationStatus : public QObject, public DeviceHost {
    Q_OBJECT
public:
    // FindAdapter results.
    static constexpr int kNoAdapter = 0;
    static constexpr int kNothingNew = 1;
    static constexpr int kAdapterFound = 2;

    // Starts disconnected, with no adapter recorded and an empty work status.
    ApplicationStatus(AdapterLibrary& adapters, SerialLink& link, DeviceClock& clock, DeviceUi& ui,
                      QObject* parent = nullptr);
    ~ApplicationStatus() override;

    bool IsConnected() const { return is_connected_; }
    AdapterRecord GetAdapterRecord() const override { return adapter_record_; }

    // None until the first status was published / the first request stored.
    std::optional<Class_HardStatus> GetCurrentStatus() const;
    void PublishStatus(const Class_HardStatus& status) override;
    std::optional<Class_HardStatus> GetRequestStatus() const override;
    void SetRequestStatus(const Class_HardStatus& status);

    // One detection tick (the main window calls it every 100 ms). A tick that comes
    // while the previous one is still reading the adapter list is skipped.
    void HardCheck();
    // 0 no adapter, 1 nothing new, 2 a logger adapter found and recorded. The
    // result comes at once, or after 100 ms per listed device while scanning.
    void FindAdapter(std::function<void(int result)> done);
    void OnConnect();
    void OnDisconnect();
    void PulseAdapterPins(std::function<void()> done) override;

    CommandChannel& Channel() { return *channel_; }
    CommandKZT02001& CommandSet() { return *command_set_; }
    // The real-time measurement, once it exists; OnDisconnect ends a running one.
    void SetRealTimeHooks(RealTimeHooks* hooks);

signals:
    // The operation panel should redraw from IsConnected and the current status.
    void UpdateTALIXInfomationRequested();
    // The main window should be enabled.
    void EnableMainWindowRequested();

private:
    AdapterLibrary& adapters_;
    std::unique_ptr<CommandChannel> channel_;
    std::unique_ptr<CommandKZT02001> command_set_;
    std::unique_ptr<AdapterPinPulse> pulse_;
    std::unique_ptr<AdapterSearch> search_;
    RealTimeHooks* realtime_ = nullptr;

    bool is_connected_ = false;
    AdapterRecord adapter_record_;
    std::optional<Class_HardStatus> current_status_;
    std::optional<Class_HardStatus> request_status_;
};

} // namespace talix
