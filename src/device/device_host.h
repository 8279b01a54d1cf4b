#pragma once
// What the device jobs need of the application state: the user's requested
// settings, publishing the decoded status, the connected adapter and its pin pulse.
#include "device/adapter_record.h"
#include "model/logger_status.h"

#include <functional>
#include <optional>

namespace talix {

class DeviceHost {
public:
    virtual ~DeviceHost() = default;
    // A copy of the settings the user asked for; none before the first request.
    virtual std::optional<LoggerStatus> requestStatus() const = 0;
    // Stores a copy as the current status and has the operation panel redrawn.
    virtual void publishStatus(const LoggerStatus& status) = 0;
    virtual AdapterRecord adapterRecord() const = 0;
    // Pulses the adapter's pins (about half a second), then calls done.
    virtual void pulseAdapterPins(std::function<void()> done) = 0;
    // The serial port failed under a job: the logger counts as lost until the
    // adapter watch connects it again.
    virtual void linkLost() {}
};

} // namespace talix
