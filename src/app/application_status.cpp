/*
 * Ties adapter detection to the connection state. hardCheck, driven by the watch timer, calls
 * findAdapter. findAdapter answers at once for an empty list or an already recorded adapter, and
 * otherwise scans with AdapterSearch. A found adapter while disconnected leads to onConnect and
 * the Connect job; an empty list while connected leads to onDisconnect, which clears the record so
 * the next plug-in is searched for again. Status records go in and out only as deep copies.
 */
#include "app/application_status.h"

#include "app/adapter_search.h"
#include "device/adapter_library.h"
#include "device/adapter_pin_pulse.h"
#include "device/command_channel.h"
#include "device/logger_jobs.h"

namespace talix {

ApplicationStatus::ApplicationStatus(AdapterLibrary& adapters, SerialLink& link, DeviceClock& clock,
                                     DeviceUi& ui, QObject* parent)
    : QObject(parent), m_adapters(adapters) {
    m_adapterRecord = AdapterRecord();
    m_channel = std::make_unique<CommandChannel>(link, clock);
    // The command set gets this object as its host, so it is built after the channel it sends on.
    m_commandSet = std::make_unique<LoggerJobs>(*m_channel, *this, ui, clock);
    m_pulse = std::make_unique<AdapterPinPulse>(adapters, clock);
    m_search = std::make_unique<AdapterSearch>(adapters, clock);
    m_isConnected = false;
    m_commandSet->resetWorkStatus();
}

ApplicationStatus::~ApplicationStatus() = default;

std::optional<LoggerStatus> ApplicationStatus::currentStatus() const {
    if (!m_currentStatus) return std::nullopt;
    return m_currentStatus->deepCopy();
}

void ApplicationStatus::publishStatus(const LoggerStatus& status) {
    m_currentStatus = status.deepCopy();
    // The status is stored before the signal, so handlers reading currentStatus see the new one.
    emit statusDisplayRequested();
}

std::optional<LoggerStatus> ApplicationStatus::requestStatus() const {
    if (!m_requestStatus) return std::nullopt;
    return m_requestStatus->deepCopy();
}

void ApplicationStatus::setRequestStatus(const LoggerStatus& status) {
    m_requestStatus = status.deepCopy();
}

void ApplicationStatus::findAdapter(std::function<void(int result)> done) {
    // Only the low 16 bits of the library's count are used.
    const int count = m_adapters.adapterCount() & 0xFFFF;
    if (count == 0) {
        // Only this result leads to a disconnection, and only when the list is empty.
        done(kNoAdapter);
        return;
    }
    // A recorded adapter is not looked for again.
    if (!m_adapterRecord.serialNumber.isEmpty()) {
        done(kNothingNew);
        return;
    }
    // A scan that finds no logger adapter reports nothing new rather than no adapter.
    m_search->start(count, [this, done = std::move(done)](std::optional<AdapterRecord> found) {
        if (!found) {
            done(kNothingNew);
            return;
        }
        m_adapterRecord = *found;
        done(kAdapterFound);
    });
}

void ApplicationStatus::hardCheck() {
    // Starting a second scan would replace the running scan's callback, so the tick is dropped
    // instead.
    if (m_search->isRunning()) return;
    findAdapter([this](int result) {
        if (!m_isConnected && result == kAdapterFound)
            onConnect();
        else if (m_isConnected && result == kNoAdapter)
            onDisconnect();
    });
}

void ApplicationStatus::onConnect() {
    emit enableMainWindowRequested();
    m_isConnected = true;
    m_commandSet->startJob(LoggerJob::Connect);
}

void ApplicationStatus::onDisconnect() {
    m_commandSet->resetWorkStatus();
    m_isConnected = false;
    // Clearing the record makes the next findAdapter scan the list again.
    m_adapterRecord = AdapterRecord();
    emit statusDisplayRequested();
    emit disconnected();
    emit enableMainWindowRequested();
}

void ApplicationStatus::linkLost() {
    // The guard keeps repeated port failures from emitting disconnected more than once.
    if (m_isConnected) onDisconnect();
}

void ApplicationStatus::pulseAdapterPins(std::function<void()> done) {
    m_pulse->start(m_adapterRecord.deviceIndex, std::move(done));
}

} // namespace talix
