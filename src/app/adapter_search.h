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
class DeviceTicker;

class AdapterSearch {
public:
    static constexpr int kWaitPerDeviceMs = 100;

    AdapterSearch(AdapterLibrary& adapters, DeviceClock& clock);
    ~AdapterSearch();

    // Scans devices 0..count-1; done gets the first logger adapter's record, or
    // none when no listed device is one.
    void start(int count, std::function<void(std::optional<AdapterRecord>)> done);
    bool isRunning() const { return m_running; }

    // The maker's adapters carry this in their serial number (case-sensitive).
    static bool isLoggerAdapter(const QString& serialNumber);

private:
    void onTick();

    AdapterLibrary& m_adapters;
    std::unique_ptr<DeviceTicker> m_timer;
    bool m_running = false;
    int m_count = 0;
    int m_index = 0;
    std::function<void(std::optional<AdapterRecord>)> m_done;
};

} // namespace talix
