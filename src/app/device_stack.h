#pragma once
// The device stack of one run, built in this one place for the application, for
// talix-cli and for anything else that talks to loggers: the adapter list of the
// chosen adapters (with the built-in simulated logger when asked), the serial
// link, the device clock, the application state with its command channel and
// command set, and the 100 ms adapter watch that turns plugging in and pulling
// out into connections and disconnections.
#include "app/adapter_choice.h"
#include "device/port_resolver.h"
#include "device/qt_device_clock.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

namespace talix {

namespace sim {
class SimulatedAdapter;
}

class AdapterLibrary;
class ApplicationStatus;
class CommandChannel;
class DeviceUi;
class LoggerJobs;
class QtSerialLink;
class RealTimeMeasurement;

class DeviceStack : public QObject {
    Q_OBJECT
public:
    static constexpr int kAdapterWatchMs = 100;

    using AdapterFactory = std::function<std::unique_ptr<AdapterLibrary>(PortResolver&)>;

    struct Options {
        AdapterChoice choice;
        // Demo: the logger to talk to; none makes a built-in one (its demo
        // recording as the choice says), plugged in at once.
        sim::SimulatedAdapter* demoLogger = nullptr;
        // The PC clock; empty for the system's.
        std::function<double()> pcClock;
    };

    DeviceStack(const Options& options, DeviceUi& ui, QObject* parent = nullptr);
    // The stack on a given adapter list (tests: simulated loggers).
    DeviceStack(const AdapterFactory& adapters, DeviceUi& ui, QObject* parent = nullptr);
    ~DeviceStack() override;
    DeviceStack(const DeviceStack&) = delete;
    DeviceStack& operator=(const DeviceStack&) = delete;

    // Why the stack could not be built (the built-in logger found no
    // pseudo-terminal); empty when it stands.
    const QString& setupFailure() const { return m_setupFailure; }
    bool isReady() const { return m_setupFailure.isEmpty(); }

    ApplicationStatus& status() { return *m_status; }
    LoggerJobs& jobs();
    CommandChannel& channel();
    QtDeviceClock& clock() { return m_clock; }
    PortResolver& resolver() { return m_resolver; }
    // The built-in logger; none unless the stack made one.
    sim::SimulatedAdapter* ownDemoLogger() { return m_ownDemo.get(); }

    // The adapter watch ticks every 100 ms from start until stop.
    void startAdapterWatch() { m_adapterWatch.start(); }
    void stopAdapterWatch() { m_adapterWatch.stop(); }
    const QTimer& adapterWatch() const { return m_adapterWatch; }

    // A real-time measurement on this stack's jobs, ended when the logger is lost.
    std::unique_ptr<RealTimeMeasurement> newMeasurement();

    // The serial device of the connected adapter; empty without one.
    QString portPath() const;

private:
    void build(const AdapterFactory& adapters, DeviceUi& ui);

    QtDeviceClock m_clock;
    std::unique_ptr<sim::SimulatedAdapter> m_ownDemo;
    PortResolver m_resolver;
    std::unique_ptr<QtSerialLink> m_link;
    std::unique_ptr<AdapterLibrary> m_adapters;
    std::unique_ptr<ApplicationStatus> m_status;
    QTimer m_adapterWatch;
    QString m_setupFailure;
};

} // namespace talix
