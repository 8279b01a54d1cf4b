#pragma once
// A simulated logger on a pseudo-terminal of its own, as the end-to-end and the
// window tests attach it: every line it receives is handed to the test.
#include "sim/simulated_adapter.h"

#include <QObject>

#include <functional>
#include <memory>

namespace talix::test {

// demo: the demo recording, else a new logger (stopped, nothing recorded). The
// logger is not plugged in yet; onLine runs while context lives.
inline std::unique_ptr<sim::SimulatedAdapter> loggerOnPty(bool demo, const QObject* context,
                                                          std::function<void(const QByteArray&)> onLine) {
    sim::SimOptions options;
    options.demo = demo;
    auto logger = std::make_unique<sim::SimulatedAdapter>(options);
    QObject::connect(&logger->server(), &sim::PtyServer::lineReceived, context, std::move(onLine));
    return logger;
}

} // namespace talix::test
