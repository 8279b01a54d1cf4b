#include "core/lang_japanese.h"
#include "device/command_channel.h"
#include "device/command_kzt02001.h"
#include "device/fixed_port_adapter_library.h"
#include "device/job_number.h"
#include "e2e_rig.h"
#include "sim/demo_preset.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

using namespace talix;
using namespace talix::test;

namespace {

const QStringList kStatusRead{"00 ", "02 ", "12 ", "13 ", "15 ", "23 ", "42 ",
                              "44 ", "45 ", "47 ", "49 ", "50 ", "61 ", "62 "};

} // namespace

TEST(EndToEnd, TheDemoAdapterConnectsAndItsStatusIsPublished) {
    E2eRig rig;
    sim::SimulatedAdapter& logger = rig.StartDemo();
    ASSERT_TRUE(rig.WaitFor([&] { return rig.app->IsConnected(); }, 2000));
    EXPECT_EQ(rig.app->GetAdapterRecord().SerialNumber, QStringLiteral("KZT-DEMO"));
    ASSERT_TRUE(rig.WaitFor([&] { return rig.app->GetCurrentStatus().has_value(); }));
    ASSERT_TRUE(rig.WaitForIdle());

    EXPECT_EQ(rig.Lines(), QStringList{"00 "} + kStatusRead);
    const Class_HardStatus s = *rig.app->GetCurrentStatus();
    const sim::LoggerState& state = logger.engine().state();
    EXPECT_EQ(s.HARDSTAT_MODEL.HARDSTAT_NAME(), QStringLiteral("ZR-30V"));
    EXPECT_EQ(s.INFOMATION_VERSION(), QStringLiteral("v1.02"));
    EXPECT_EQ(s.HARDSTAT_RECOGNITION_NAME, QLatin1String(sim::DemoPreset::kRecognitionName));
    EXPECT_EQ(s.HARDSTAT_STATE_OF_OPERATION, 5);
    EXPECT_EQ(s.HARDSTAT_REC_MODE_RECORDED, 14);
    EXPECT_EQ(s.HARDSTAT_LOOP_COUNT, state.loopCount);
    EXPECT_EQ(s.HARDSTAT_REC_MEMORY_POINTER, state.memoryPointer);
    EXPECT_EQ(s.HARDSTAT_REC_POINT(), 30000);
    EXPECT_EQ(s.HARDSTAT_REC_INTERVAL_UNIT, 1);
    EXPECT_EQ(s.HARDSTAT_REC_INTERVAL_VAL, 1);
    EXPECT_EQ(s.HARDSTAT_DOWNLOAD_FLAG, 15);
    EXPECT_EQ(s.TalixMode_Now, 1);
    EXPECT_EQ(s.TalixMode_RecData, 1);
    EXPECT_EQ(s.INFOMATION_VOLTAGE_OF_BATTERY(), QStringLiteral("2.9V"));
    EXPECT_TRUE(rig.ui.Messages().isEmpty());
    EXPECT_FALSE(rig.link.IsOpen());
}

TEST(EndToEnd, PullingOutTheDemoAdapterDisconnects) {
    E2eRig rig;
    sim::SimulatedAdapter& logger = rig.StartDemo();
    ASSERT_TRUE(rig.Connect());
    logger.unplug();
    ASSERT_TRUE(rig.WaitFor([&] { return !rig.app->IsConnected(); }, 1000));
    EXPECT_TRUE(rig.app->GetAdapterRecord().SerialNumber.isEmpty());
    EXPECT_TRUE(rig.app->GetCurrentStatus().has_value()); // the last status stays

    logger.plugIn();
    ASSERT_TRUE(rig.Connect());
}

// Three loggers of a model the application does not know on ports 3, 2 and 1.
TEST(EndToEnd, ProbingGoesDownFromTheAdapterPortThreeTimesBeforeTheQuestion) {
    E2eRig rig;
    std::vector<sim::SimulatedAdapter*> ports;
    for (int port = 1; port <= 3; ++port) {
        sim::SimulatedAdapter& logger = rig.AddLogger(false, QStringLiteral("%1:").arg(port));
        logger.engine().state().modelName = "MT999-X";
        rig.resolver.SetPortPath(port, logger.portPath());
        ports.push_back(&logger);
    }
    rig.Start(std::make_unique<FixedPortAdapterLibrary>(rig.resolver, "KZT0003", "adapter",
                                                        ports[2]->portPath(), 3));
    ASSERT_TRUE(rig.WaitFor([&] { return static_cast<bool>(rig.ui.pending_answer); }));
    const QStringList probe{"3:00 ", "2:00 ", "1:00 "};
    EXPECT_EQ(rig.Lines(), probe + probe + probe);
    EXPECT_EQ(rig.ui.events.last(), "ask:" + Lang().LANG_0107() + "\r\n" + Lang().LANG_0087());

    // Yes: three new passes; now the logger on port 1 answers as it should.
    ports[0]->engine().state().modelName = "MT710-V-30";
    rig.ui.events.clear();
    rig.ui.Answer(true);
    ASSERT_TRUE(rig.WaitFor([&] { return rig.app->GetCurrentStatus().has_value(); }));
    ASSERT_TRUE(rig.WaitForIdle());
    QStringList expected = QStringList{"3:00 ", "2:00 "};
    for (const QString& line : QStringList{"00 "} + kStatusRead)
        expected << "1:" + line;
    EXPECT_EQ(rig.Lines(), expected);
    EXPECT_EQ(rig.app->CommandSet().CurrentPortNumber(), 1);
}

TEST(EndToEnd, PortSeventeenIsRefusedWithoutSendingAnything) {
    E2eRig rig;
    sim::SimulatedAdapter& logger = rig.AddLogger(true);
    rig.Start(std::make_unique<FixedPortAdapterLibrary>(rig.resolver, "KZT-PORT", "adapter",
                                                        logger.portPath(), 17));
    ASSERT_TRUE(rig.WaitFor([&] { return !rig.ui.Messages().isEmpty(); }, 3000));
    EXPECT_EQ(rig.ui.Messages(), QStringList{Lang().LANG_0061()});
    rig.Pause(1500);
    EXPECT_TRUE(rig.Lines().isEmpty());
    EXPECT_TRUE(rig.app->IsConnected());
}

TEST(EndToEnd, ARealTimeSampleReachesTheMeasurement) {
    E2eRig rig;
    rig.StartDemo();
    ASSERT_TRUE(rig.Connect());
    rig.realtime.running = true;
    rig.app->CommandSet().StartJob(JobRealTimeSample);
    ASSERT_TRUE(rig.WaitFor([&] { return !rig.realtime.samples.empty(); }));
    EXPECT_EQ(rig.Lines(), QStringList{"31 "});
    EXPECT_EQ(rig.realtime.samples[0]->Size(), 1);
    EXPECT_TRUE(rig.link.IsOpen()); // open between samples
    rig.app->Channel().Port_Close();
}
