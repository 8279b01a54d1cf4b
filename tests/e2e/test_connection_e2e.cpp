/*
 * Drives the whole device stack of E2eRig against simulated loggers to check connecting. The tests
 * cover detecting the demo adapter and the status read that follows it, disconnecting on unplug,
 * probing ports before the retry question, refusing an out-of-range port, and one real-time
 * sample. Each test builds its own rig and waits on conditions with time limits. It then compares
 * the lines the logger received, in order, with what the application published and showed the
 * user.
 */
#include "core/texts.h"
#include "device/command_channel.h"
#include "device/fixed_port_adapter_library.h"
#include "device/logger_job.h"
#include "device/logger_jobs.h"
#include "e2e_rig.h"
#include "sim/demo_preset.h"

#include "support/qt_print_to.h"

#include <gtest/gtest.h>

using namespace talix;
using namespace talix::test;

namespace {

// The command lines one status read sends, in order, each a code followed by a space as the logger
// receives it.
const QStringList kStatusRead{"00 ", "02 ", "12 ", "13 ", "15 ", "23 ", "42 ",
                              "44 ", "45 ", "47 ", "49 ", "50 ", "61 ", "62 "};

} // namespace

TEST(EndToEnd, TheDemoAdapterConnectsAndItsStatusIsPublished) {
    E2eRig rig;
    sim::SimulatedAdapter& logger = rig.startDemo();
    ASSERT_TRUE(rig.waitFor([&] { return rig.app->isConnected(); }, 2000));
    EXPECT_EQ(rig.app->adapterRecord().serialNumber, QStringLiteral("KZT-DEMO"));
    ASSERT_TRUE(rig.waitFor([&] { return rig.app->currentStatus().has_value(); }));
    ASSERT_TRUE(rig.waitForIdle());

    // Detection sends the first "00 ", and the status read then starts with its own "00 ", so that
    // line appears twice.
    EXPECT_EQ(rig.lines(), QStringList{"00 "} + kStatusRead);
    const LoggerStatus s = *rig.app->currentStatus();
    const sim::LoggerState& state = logger.engine().state();
    EXPECT_EQ(s.model.modelName(), QStringLiteral("ZR-30V"));
    EXPECT_EQ(s.firmwareVersionText(), QStringLiteral("v1.02"));
    EXPECT_EQ(s.recognitionName, QLatin1String(sim::DemoPreset::kRecognitionName));
    EXPECT_EQ(s.operationState, OperationState::Recording);
    EXPECT_EQ(s.recordedMode, RecordMode::Loop);
    EXPECT_EQ(s.loopCount, state.loopCount);
    EXPECT_EQ(s.memoryPointer, state.memoryPointer);
    EXPECT_EQ(s.recordCount(), 30000);
    EXPECT_EQ(s.recordIntervalUnit, IntervalUnit::Minutes);
    EXPECT_EQ(s.recordInterval, 1);
    EXPECT_EQ(s.downloadState, DownloadState::NotDownloaded);
    EXPECT_EQ(s.usageMode, UsageMode::WithPowerCase);
    EXPECT_EQ(s.recordedUsageMode, UsageMode::WithPowerCase);
    EXPECT_EQ(s.batteryVoltageText(), QStringLiteral("2.9V"));
    EXPECT_TRUE(rig.ui.messages().isEmpty());
    // Once the job chain is idle, the port is closed again.
    EXPECT_FALSE(rig.link.isOpen());
}

TEST(EndToEnd, PullingOutTheDemoAdapterDisconnects) {
    E2eRig rig;
    sim::SimulatedAdapter& logger = rig.startDemo();
    ASSERT_TRUE(rig.connectLogger());
    logger.unplug();
    // Unplugging must be noticed by the 100 ms detection tick within a second, and that clears the
    // adapter record.
    ASSERT_TRUE(rig.waitFor([&] { return !rig.app->isConnected(); }, 1000));
    EXPECT_TRUE(rig.app->adapterRecord().serialNumber.isEmpty());
    EXPECT_TRUE(rig.app->currentStatus().has_value()); // the last status stays

    logger.plugIn();
    // Plugging the logger back in must allow a full reconnect on the same rig.
    ASSERT_TRUE(rig.connectLogger());
}

// Three loggers of a model the application does not know on ports 3, 2 and 1.
TEST(EndToEnd, ProbingGoesDownFromTheAdapterPortThreeTimesBeforeTheQuestion) {
    E2eRig rig;
    std::vector<sim::SimulatedAdapter*> ports;
    for (int port = 1; port <= 3; ++port) {
        // Each logger's tag is its port number, so the event list shows which port a line reached,
        // e.g. "3:00 ".
        sim::SimulatedAdapter& logger = rig.addLogger(false, QStringLiteral("%1:").arg(port));
        logger.engine().state().modelName = "MT999-X";
        rig.resolver.setPortPath(port, logger.portPath());
        ports.push_back(&logger);
    }
    // The adapter sits on port 3, so probing starts there and goes down to port 1.
    rig.start(std::make_unique<FixedPortAdapterLibrary>(rig.resolver, "KZT0003", "adapter",
                                                        ports[2]->portPath(), 3));
    ASSERT_TRUE(rig.waitFor([&] { return static_cast<bool>(rig.ui.pendingAnswer); }));
    const QStringList probe{"3:00 ", "2:00 ", "1:00 "};
    // No logger answers as a known model, so each pass sends "00 " to ports 3, 2 and 1, and three
    // passes come before the question.
    EXPECT_EQ(rig.lines(), probe + probe + probe);
    EXPECT_EQ(rig.ui.events.last(), "ask:" + Texts::communicationNotStarted() + "\r\n" + Texts::askRetry());

    // Yes: three new passes; now the logger on port 1 answers as it should.
    ports[0]->engine().state().modelName = "MT710-V-30";
    rig.ui.events.clear();
    rig.ui.answer(true);
    ASSERT_TRUE(rig.waitFor([&] { return rig.app->currentStatus().has_value(); }));
    ASSERT_TRUE(rig.waitForIdle());
    // Ports 3 and 2 still hold the unknown model. Port 1 answers, so its probe is followed by the
    // full status read, all tagged "1:".
    QStringList expected = QStringList{"3:00 ", "2:00 "};
    for (const QString& line : QStringList{"00 "} + kStatusRead)
        expected << "1:" + line;
    EXPECT_EQ(rig.lines(), expected);
    EXPECT_EQ(rig.app->commandSet().currentPortNumber(), 1);
}

TEST(EndToEnd, PortSeventeenIsRefusedWithoutSendingAnything) {
    E2eRig rig;
    sim::SimulatedAdapter& logger = rig.addLogger(true);
    rig.start(std::make_unique<FixedPortAdapterLibrary>(rig.resolver, "KZT-PORT", "adapter",
                                                        logger.portPath(), 17));
    // Port 17 lies outside the accepted range, so only the range message appears.
    ASSERT_TRUE(rig.waitFor([&] { return !rig.ui.messages().isEmpty(); }, 3000));
    EXPECT_EQ(rig.ui.messages(), QStringList{Texts::portNumberRange()});
    // Waiting past several detection ticks shows that no line is sent later either, while the
    // adapter itself stays connected.
    rig.pause(1500);
    EXPECT_TRUE(rig.lines().isEmpty());
    EXPECT_TRUE(rig.app->isConnected());
}

TEST(EndToEnd, ARealTimeSampleReachesTheMeasurement) {
    E2eRig rig;
    rig.startDemo();
    ASSERT_TRUE(rig.connectLogger());
    // A sample is a single "31 " line, and its one data point is handed over through takeData.
    rig.app->commandSet().startJob(LoggerJob::ReadSample);
    ASSERT_TRUE(rig.waitFor([&] { return rig.lastOutcome(LoggerJob::ReadSample).has_value(); }));
    EXPECT_EQ(rig.lastOutcome(LoggerJob::ReadSample), JobOutcome::Done);
    EXPECT_TRUE(rig.results.back().producedData);
    EXPECT_EQ(rig.lines(), QStringList{"31 "});
    const std::unique_ptr<DataSet> sample = rig.app->commandSet().takeData();
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->size(), 1);
    // The port is not closed after a sample, so the test closes it itself.
    EXPECT_TRUE(rig.link.isOpen()); // open between samples
    rig.app->channel().portClose();
}
