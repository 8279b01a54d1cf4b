/*
 * Builds an engine and a PtyServer from SimOptions and connects them. plugIn() opens the
 * pseudo-terminal, and unplug() and the server's unplugged signal pass through to this object.
 */
#include "sim/simulated_adapter.h"

#include "core/day_time.h"
#include "sim/accelerated_clock.h"
#include "sim/demo_preset.h"

#include <utility>

namespace talix::sim {

SimulatedAdapter::SimulatedAdapter(const SimOptions& options, PtyServer::PcClock clock, QObject* parent)
    : QObject(parent) {
    if (!clock) {
        // Without a given clock, an accelerated clock starts at the current day number and runs
        // options.accelerate times as fast.
        clock = [steady = AcceleratedClock(nowDayNumber(), options.accelerate)] { return steady.now(); };
    }
    // A demo engine is built from the preset at the current clock time. Otherwise a default engine
    // is advanced to that time. Either way the engine exists before the server that holds a
    // reference to it.
    m_engine = std::make_unique<LoggerEngine>(options.demo ? DemoPreset::build(clock()) : LoggerEngine());
    if (!options.demo) m_engine->advanceTo(clock());
    m_server = std::make_unique<PtyServer>(*m_engine, std::move(clock));
    m_server->setPaced(options.paced);
    for (const Fault& fault : options.faults)
        m_server->faults().add(fault);
    // Re-emitting the server's signal means an unplug fault and unplug() both reach this adapter's
    // listeners.
    connect(m_server.get(), &PtyServer::unplugged, this, &SimulatedAdapter::unplugged);
}

SimulatedAdapter::~SimulatedAdapter() = default;

bool SimulatedAdapter::plugIn() {
    if (!m_server->open()) return false;
    emit pluggedIn();
    return true;
}

void SimulatedAdapter::unplug() {
    m_server->unplug();
}

} // namespace talix::sim
