/*
 * Builds an application over simulated loggers on pseudo-terminals for end-to-end tests. addLogger
 * plugs in each logger and records its lines, tagged, in ui.events. start then builds the
 * application and its job reactions over the given adapter library, collects each ended job in
 * results and starts the hard-check timer. The wait helpers run events until a condition holds or
 * the time limit passes.
 */
#include "e2e_rig.h"

#include "app/demo_adapter_library.h"
#include "device/command_channel.h"
#include "device/logger_jobs.h"

#include "support/logger_on_pty.h"
#include "support/wait_for.h"

namespace talix::test {

E2eRig::E2eRig() {
    // Only the numbers a test maps resolve: a machine's own adapters are never touched.
    resolver.setTtyUsbRule(false);
    hardCheck.setInterval(100);
}

// Teardown runs in reverse of start: the timer stops calling hardCheck, the reactions go before
// the application whose command set they were built on, and the application goes before the
// adapter library it was built on.
E2eRig::~E2eRig() {
    hardCheck.stop();
    reactions.reset();
    app.reset();
    adapters.reset();
    loggers.clear();
}

sim::SimulatedAdapter& E2eRig::addLogger(bool demo, const QString& tag) {
    loggers.push_back(loggerOnPty(demo, &hardCheck, [this, tag](const QByteArray& line) {
        ui.events.push_back(QStringLiteral("line:") + tag + QString::fromLatin1(line));
    }));
    sim::SimulatedAdapter& logger = *loggers.back();
    logger.plugIn();
    return logger;
}

void E2eRig::start(std::unique_ptr<AdapterLibrary> adapterList) {
    adapters = std::move(adapterList);
    app = std::make_unique<ApplicationStatus>(*adapters, link, clock, ui);
    reactions = std::make_unique<JobReactions>(app->commandSet(), ui, ui);
    QObject::connect(&app->commandSet(), &LoggerJobs::jobEnded, app.get(),
                     [this](const JobResult& result) { results.push_back(result); });
    QObject::connect(&hardCheck, &QTimer::timeout, app.get(), [this] { app->hardCheck(); });
    hardCheck.start();
}

sim::SimulatedAdapter& E2eRig::startDemo(bool demo) {
    sim::SimulatedAdapter& logger = addLogger(demo);
    start(std::make_unique<DemoAdapterLibrary>(logger, resolver));
    return logger;
}

bool E2eRig::waitFor(const std::function<bool()>& condition, int limitMs) {
    return test::waitFor(condition, limitMs);
}

void E2eRig::pause(int ms) {
    waitFor([] { return false; }, ms);
}

bool E2eRig::waitForIdle(int limitMs) {
    return waitFor([this] { return ui.panelEnabled && !app->channel().isRunning(); }, limitMs);
}

bool E2eRig::connectLogger() {
    if (!waitFor([this] { return app->isConnected(); }, 5000)) return false;
    if (!waitFor([this] { return app->currentStatus().has_value(); })) return false;
    if (!waitForIdle()) return false;
    // The events are cleared last, so lines() shows only traffic after the connection.
    ui.events.clear();
    return true;
}

std::optional<JobOutcome> E2eRig::lastOutcome(LoggerJob job) const {
    for (auto it = results.rbegin(); it != results.rend(); ++it)
        if (it->job == job) return it->outcome;
    return std::nullopt;
}

QStringList E2eRig::lines() const {
    QStringList lines;
    for (const QString& e : ui.events)
        if (e.startsWith(QStringLiteral("line:"))) lines << e.mid(5);
    return lines;
}

} // namespace talix::test
