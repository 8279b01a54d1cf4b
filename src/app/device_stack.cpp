/*
 * Assembles the device objects of one run. The options constructor makes its own simulated adapter
 * when Demo gives none. build then creates the adapter list on the stack's resolver, a serial link
 * on the same resolver, and the ApplicationStatus, and wires the watch timer to hardCheck. The
 * watch is not started here; callers start and stop it. The built-in logger is plugged in only
 * after build, so its pluggedIn signal reaches the demo list.
 */
#include "app/device_stack.h"

#include "app/application_status.h"
#include "device/adapter_library.h"
#include "device/qt_serial_link.h"
#include "realtime/real_time_measurement.h"
#include "sim/simulated_adapter.h"

namespace talix {

DeviceStack::DeviceStack(const Options& options, DeviceUi& ui, QObject* parent)
    : QObject(parent), m_clock(options.pcClock) {
    sim::SimulatedAdapter* logger = options.demoLogger;
    if (options.choice.kind == AdapterChoice::Kind::Demo && logger == nullptr) {
        sim::SimOptions simOptions;
        simOptions.demo = options.choice.demoRecording;
        // The simulator gets the same PC clock as the stack.
        m_ownDemo = std::make_unique<sim::SimulatedAdapter>(simOptions, options.pcClock);
        logger = m_ownDemo.get();
    }
    const AdapterChoice choice = options.choice;
    // build calls the factory at once, so capturing choice and logger by reference stays valid.
    build([&](PortResolver& resolver) { return createAdapterLibrary(choice, resolver, logger); }, ui);
    // A failed plug-in leaves the stack built but not ready, with the reason kept in
    // m_setupFailure.
    if (m_ownDemo && !m_ownDemo->plugIn())
        m_setupFailure = QStringLiteral("the built-in simulated logger could not open a pseudo-terminal: ") +
                         m_ownDemo->server().errorString();
}

DeviceStack::DeviceStack(const AdapterFactory& adapters, DeviceUi& ui, QObject* parent) : QObject(parent) {
    build(adapters, ui);
}

DeviceStack::~DeviceStack() {
    m_adapterWatch.stop();
}

void DeviceStack::build(const AdapterFactory& adapters, DeviceUi& ui) {
    // The adapter list and the serial link share m_resolver, so a port number from the list
    // resolves to the path the link opens.
    m_adapters = adapters(m_resolver);
    m_link = std::make_unique<QtSerialLink>(m_resolver);
    // Clears the adapter record, creates the command channel and the command set,
    // starts disconnected with an empty work status.
    m_status = std::make_unique<ApplicationStatus>(*m_adapters, *m_link, m_clock, ui);
    m_adapterWatch.setObjectName(QStringLiteral("adapterWatch"));
    m_adapterWatch.setInterval(kAdapterWatchMs);
    // hardCheck runs in the status object's context, and the connection ends with it.
    connect(&m_adapterWatch, &QTimer::timeout, m_status.get(), &ApplicationStatus::hardCheck);
}

LoggerJobs& DeviceStack::jobs() {
    return m_status->commandSet();
}

CommandChannel& DeviceStack::channel() {
    return m_status->channel();
}

std::unique_ptr<RealTimeMeasurement> DeviceStack::newMeasurement() {
    auto measurement = std::make_unique<RealTimeMeasurement>(jobs(), channel(), m_clock);
    RealTimeMeasurement* ends = measurement.get();
    // The measurement is the connection's context, so after it is destroyed a disconnection no
    // longer calls end on it.
    connect(m_status.get(), &ApplicationStatus::disconnected, ends, [ends] { ends->end(RealTimeEnd::LoggerLost); });
    return measurement;
}

QString DeviceStack::portPath() const {
    if (!m_status->isConnected()) return {};
    // The connected adapter's port number is turned into a device path by the resolver.
    return m_resolver.portPath(m_status->adapterRecord().comPortNumber);
}

} // namespace talix
