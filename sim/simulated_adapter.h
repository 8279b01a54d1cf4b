#pragma once
// A simulated USB adapter with a logger behind it, for running the application
// without hardware (--demo) and for end-to-end tests: it owns the logger engine
// and the pseudo-terminal server, reports the identity an adapter list shows
// (serial number "KZT-DEMO") and the device path its port resolves to, and can
// be unplugged and plugged in again. An adapter list built on it lists the
// adapter while isPlugged() and drops it on unplugged().
#include <QObject>
#include <QString>

#include <memory>

#include "sim/logger_engine.h"
#include "sim/pty_server.h"
#include "sim/sim_options.h"

namespace talix::sim {

class SimulatedAdapter : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kSerialNumber = "KZT-DEMO";
    static constexpr const char* kDescription = "TALIX simulated logger adapter";

    // clock: the PC clock as a day number; empty means the system clock run at
    // options.accelerate. The logger starts as the demo preset when options.demo,
    // else as a new logger. Not plugged in until plugIn().
    explicit SimulatedAdapter(const SimOptions& options, PtyServer::PcClock clock = {},
                              QObject* parent = nullptr);
    ~SimulatedAdapter() override;

    // Opens a new pseudo-terminal (a new path each time); false when that fails.
    bool plugIn();
    void unplug();
    bool isPlugged() const { return m_server->isOpen(); }

    QString serialNumber() const { return QString::fromLatin1(kSerialNumber); }
    QString description() const { return QString::fromLatin1(kDescription); }
    // The serial device path the adapter's port resolves to; empty while unplugged.
    QString portPath() const { return m_server->slavePath(); }

    LoggerEngine& engine() { return *m_engine; }
    PtyServer& server() { return *m_server; }

signals:
    void pluggedIn();
    void unplugged();

private:
    std::unique_ptr<LoggerEngine> m_engine;
    std::unique_ptr<PtyServer> m_server;
};

} // namespace talix::sim
