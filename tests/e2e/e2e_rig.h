#pragma once
// The whole device stack as the application builds it (application state,
// command set, channel, QSerialPort link, Qt timers, the 100 ms detection tick,
// the windows' reactions to the jobs) against simulated loggers on
// pseudo-terminals. Every line a logger receives is written into the same event
// list as what the user is shown, so tests can check the order of both; every
// job's result is kept.
#include "app/application_status.h"
#include "app/job_reactions.h"
#include "device/adapter_library.h"
#include "device/port_resolver.h"
#include "device/qt_device_clock.h"
#include "device/qt_serial_link.h"
#include "sim/simulated_adapter.h"
#include "support/recording_ui.h"

#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

namespace talix::test {

class E2eRig {
public:
    E2eRig();
    ~E2eRig();

    // A simulated logger on a new pseudo-terminal; its received lines go to the
    // event list as "line:<tag><line>". demo: the demo recording, else a new logger.
    sim::SimulatedAdapter& addLogger(bool demo, const QString& tag = {});
    // The application on the given adapter list, with the detection tick running.
    void start(std::unique_ptr<AdapterLibrary> adapters);
    // The demo: one logger behind the "KZT-DEMO" adapter.
    sim::SimulatedAdapter& startDemo(bool demo = true);

    // Serves events until the condition holds; false after the time limit.
    bool waitFor(const std::function<bool()>& condition, int limitMs = 30'000);
    // Serves events for a while.
    void pause(int ms);
    // Waits until a job chain has ended (panel enabled, channel idle).
    bool waitForIdle(int limitMs = 30'000);
    // The outcome of the last result of a job; none before one came.
    std::optional<JobOutcome> lastOutcome(LoggerJob job) const;
    // Connects and clears the event list.
    bool connectLogger();

    // The lines received ("line:" events), without the prefix.
    QStringList lines() const;

    PortResolver resolver;
    QtSerialLink link{resolver};
    QtDeviceClock clock;
    RecordingUi ui;
    std::vector<JobResult> results;
    std::vector<std::unique_ptr<sim::SimulatedAdapter>> loggers;
    std::unique_ptr<AdapterLibrary> adapters;
    std::unique_ptr<ApplicationStatus> app;
    std::unique_ptr<JobReactions> reactions;
    QTimer hardCheck;
};

} // namespace talix::test
