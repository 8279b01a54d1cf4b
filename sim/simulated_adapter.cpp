#include "sim/simulated_adapter.h"

#include "core/day_time.h"
#include "sim/accelerated_clock.h"
#include "sim/demo_preset.h"

#include <utility>

namespace talix::sim {

SimulatedAdapter::SimulatedAdapter(const SimOptions& options, PtyServer::PcClock clock, QObject* parent)
    : QObject(parent) {
    if (!clock) {
        clock = [steady = AcceleratedClock(NowDayNumber(), options.accelerate)] { return steady.now(); };
    }
    engine_ = std::make_unique<LoggerEngine>(options.demo ? DemoPreset::build(clock()) : LoggerEngine());
    if (!options.demo) engine_->advanceTo(clock());
    server_ = std::make_unique<PtyServer>(*engine_, std::move(clock));
    server_->setPaced(options.paced);
    for (const Fault& fault : options.faults)
        server_->faults().add(fault);
    connect(server_.get(), &PtyServer::unplugged, this, &SimulatedAdapter::unplugged);
}

SimulatedAdapter::~SimulatedAdapter() = default;

bool SimulatedAdapter::plugIn() {
    if (!server_->open()) return false;
    emit pluggedIn();
    return true;
}

void SimulatedAdapter::unplug() {
    server_->unplug();
}

} // namespace talix::sim
