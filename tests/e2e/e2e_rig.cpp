#include "e2e_rig.h"

#include "app/demo_adapter_library.h"
#include "device/command_channel.h"

#include <QEventLoop>

namespace talix::test {

E2eRig::E2eRig() {
    // Only the numbers a test maps resolve: a machine's own adapters are never touched.
    resolver.SetTtyUsbRule(false);
    hard_check.setInterval(100);
}

E2eRig::~E2eRig() {
    hard_check.stop();
    app.reset();
    adapters.reset();
    loggers.clear();
}

sim::SimulatedAdapter& E2eRig::AddLogger(bool demo, const QString& tag) {
    sim::SimOptions options;
    options.demo = demo;
    loggers.push_back(std::make_unique<sim::SimulatedAdapter>(options));
    sim::SimulatedAdapter& logger = *loggers.back();
    QObject::connect(&logger.server(), &sim::PtyServer::lineReceived, &hard_check,
                     [this, tag](const QByteArray& line) {
                         ui.events.push_back(QStringLiteral("line:") + tag + QString::fromLatin1(line));
                     });
    logger.plugIn();
    return logger;
}

void E2eRig::Start(std::unique_ptr<AdapterLibrary> adapterList) {
    adapters = std::move(adapterList);
    app = std::make_unique<ApplicationStatus>(*adapters, link, clock, ui);
    app->SetRealTimeHooks(&realtime);
    QObject::connect(&hard_check, &QTimer::timeout, app.get(), [this] { app->HardCheck(); });
    hard_check.start();
}

sim::SimulatedAdapter& E2eRig::StartDemo(bool demo) {
    sim::SimulatedAdapter& logger = AddLogger(demo);
    Start(std::make_unique<DemoAdapterLibrary>(logger, resolver));
    return logger;
}

bool E2eRig::WaitFor(const std::function<bool()>& condition, int limitMs) {
    // An event loop of its own: QTest::qWaitFor sleeps 10 ms between turns, which
    // would stretch every millisecond timer of the device link.
    if (condition()) return true;
    QEventLoop loop;
    QTimer check;
    check.setInterval(2);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition()) loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    check.start();
    deadline.start(limitMs);
    loop.exec();
    return condition();
}

void E2eRig::Pause(int ms) {
    WaitFor([] { return false; }, ms);
}

bool E2eRig::WaitForIdle(int limitMs) {
    return WaitFor([this] { return ui.panel_enabled && !app->Channel().IsRunning(); }, limitMs);
}

bool E2eRig::Connect() {
    if (!WaitFor([this] { return app->IsConnected(); }, 5000)) return false;
    if (!WaitFor([this] { return app->GetCurrentStatus().has_value(); })) return false;
    if (!WaitForIdle()) return false;
    ui.events.clear();
    return true;
}

QStringList E2eRig::Lines() const {
    QStringList lines;
    for (const QString& e : ui.events)
        if (e.startsWith(QStringLiteral("line:"))) lines << e.mid(5);
    return lines;
}

} // namespace talix::test
