#pragma once
// The scan of the adapter list for the logger's adapter: one device after the
// other, 100 ms before reading each one's identity, until a serial number
// containing "KZT" turns up. The waits are timer states.
#include "device/adapter_record.h"

#include <functional>
#include <memory>
#include <optional>

namespace talix {

class AdapterLibrary;
class DeviceClock;
class DeviceTimer;

class AdapterSearch {
public:
    static constexpr int kWaitPerDeviceMs = 100;

    AdapterSearch(AdapterLibrary& adapters, DeviceClock& clock);
    ~AdapterSearch();

    // Scans devices 0..count-1; done gets the first logger adapter's record, or
    // none when no listed device is one.
    void Start(int count, std::function<void(std::optional<AdapterRecord>)> done);
    bool IsRunning() const { return running_; }

    // The maker's adapters carry this in their serial number (case-sensitive).
    static bool IsLoggerAdapter(const QString& serialNumber);

private:
    void OnTick();

    AdapterLibrary& adapters_;
    std::unique_ptr<DeviceTimer> timer_;
    bool running_ = false;
    int count_ = 0;
    int index_ = 0;
    std::function<void(std::optional<AdapterRecord>)> done_;
};

} // namespace talix
