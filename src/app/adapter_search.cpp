/*
 * Scans the adapter list one device per timer tick. start resets the index and arms the ticker.
 * Each onTick reads one device's identity and then either reports a match, re-arms for the next
 * device, or reports none. The callback is moved out before it runs.
 */
#include "app/adapter_search.h"

#include "device/adapter_library.h"
#include "device/device_clock.h"

namespace talix {

AdapterSearch::AdapterSearch(AdapterLibrary& adapters, DeviceClock& clock) : m_adapters(adapters) {
    m_timer = clock.makeTicker(true, [this] { onTick(); });
}

AdapterSearch::~AdapterSearch() = default;

bool AdapterSearch::isLoggerAdapter(const QString& serialNumber) {
    // A plain substring test: "KZT-DEMO" and "KZT-PORT" match, while "kzt" does not.
    return serialNumber.contains(QLatin1String("KZT"), Qt::CaseSensitive);
}

void AdapterSearch::start(int count, std::function<void(std::optional<AdapterRecord>)> done) {
    m_done = std::move(done);
    m_count = count;
    m_index = 0;
    m_running = true;
    // With no devices, onTick runs at once and reports none before start returns.
    if (m_count <= 0) {
        onTick();
        return;
    }
    m_timer->start(kWaitPerDeviceMs);
}

void AdapterSearch::onTick() {
    std::optional<AdapterRecord> found;
    if (m_index < m_count) {
        const QString serial = m_adapters.adapterSerialNumber(m_index);
        const QString description = m_adapters.adapterDescription(m_index);
        const int port = m_adapters.adapterComPortNumber(m_index);
        if (isLoggerAdapter(serial)) {
            // The device index is narrowed to 16 bits in the record.
            found = AdapterRecord{serial, description, static_cast<std::int16_t>(m_index), port};
        } else if (++m_index < m_count) {
            m_timer->start(kWaitPerDeviceMs);
            return;
        }
    }
    m_running = false;
    // The callback is cleared before it is called, so done may start a new search without its new
    // callback being wiped.
    const auto done = std::move(m_done);
    m_done = nullptr;
    if (done) done(found);
}

} // namespace talix
