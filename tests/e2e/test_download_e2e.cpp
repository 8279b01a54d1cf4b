#include "core/lang_japanese.h"
#include "data/all_data.h"
#include "device/command_channel.h"
#include "device/command_kzt02001.h"
#include "device/job_number.h"
#include "e2e_rig.h"
#include "model/hard_model.h"
#include "model/sensor_data.h"
#include "sim/second_number.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

using namespace talix;
using namespace talix::test;

namespace {

const QStringList kStatusRead{"00 ", "02 ", "12 ", "13 ", "15 ", "23 ", "42 ",
                              "44 ", "45 ", "47 ", "49 ", "50 ", "61 ", "62 "};

QStringList BlockLines() {
    QStringList lines;
    for (int first = 1; first <= 30000; first += 1000)
        lines << QStringLiteral("21 %1%2")
                     .arg(first, 4, 16, QLatin1Char('0'))
                     .arg(first + 999, 4, 16, QLatin1Char('0'))
                     .toUpper();
    return lines;
}

} // namespace

TEST(EndToEnd, StopWithNothingRecordedSaysSo) {
    E2eRig rig;
    sim::SimulatedAdapter& logger = rig.StartDemo(false); // a new logger
    ASSERT_TRUE(rig.Connect());
    rig.app->CommandSet().StartJob(JobRecStop);
    ASSERT_TRUE(rig.WaitForIdle());
    EXPECT_EQ(rig.ui.Messages(), QStringList{QStringLiteral("ダウンロードデータはありません")});
    EXPECT_EQ(rig.Lines(), QStringList{"17 "} + kStatusRead);
    EXPECT_EQ(rig.app->GetCurrentStatus()->HARDSTAT_REC_POINT(), 0);
    EXPECT_TRUE(rig.ui.data_sets.empty());
    EXPECT_FALSE(logger.engine().state().downloaded);
}

// The demo memory has wrapped once: the data set starts with the record after the
// memory pointer and ends with the record at it.
TEST(EndToEnd, StopDownloadsTheWrappedMemoryOldestFirstAndMarksIt) {
    E2eRig rig;
    sim::SimulatedAdapter& logger = rig.StartDemo();
    ASSERT_TRUE(rig.Connect());
    rig.app->CommandSet().StartJob(JobRecStop);
    ASSERT_TRUE(
        rig.WaitFor([&] { return rig.app->GetCurrentStatus()->HARDSTAT_DOWNLOAD_FLAG == 16; }, 60'000));
    ASSERT_TRUE(rig.WaitForIdle());

    EXPECT_EQ(rig.Lines(), QStringList{"17 "} + kStatusRead + BlockLines() + QStringList{"48 01"});
    EXPECT_TRUE(rig.ui.Messages().isEmpty());
    const QStringList& events = rig.ui.events;
    const qsizetype progress = events.indexOf("progress-start:0");
    const qsizetype window = events.indexOf("data-window:30000");
    const qsizetype progressEnd = events.indexOf("progress-end", window);
    const qsizetype mark = events.indexOf("line:48 01");
    ASSERT_GE(progress, 0);
    EXPECT_LT(progress, events.indexOf("line:21 000103E8"));
    EXPECT_LT(events.indexOf("line:21 71497530"), window);
    EXPECT_LT(window, progressEnd);
    EXPECT_LT(progressEnd, mark);
    EXPECT_TRUE(logger.engine().state().downloaded);

    ASSERT_EQ(rig.ui.data_sets.size(), 1u);
    const Class_AllData& data = *rig.ui.data_sets[0];
    const sim::LoggerState& state = logger.engine().state();
    ASSERT_EQ(state.loopCount, 1);
    const int pointer = state.memoryPointer;
    ASSERT_GT(pointer, 0);
    ASSERT_LT(pointer, 30000);

    // Values: the logger's memory from position pointer + 1 round to pointer,
    // decoded as the voltage logger used with its power case decodes them.
    Class_SensorData expectedRaw;
    for (int i = 0; i < 30000; ++i) {
        expectedRaw.Data1.AddOneData(state.memory[static_cast<std::size_t>((pointer + i) % 30000)]);
        expectedRaw.Data2.AddOneData(0);
    }
    Class_HardModel model;
    model.Model = 0;
    const auto expected = model.GetAllData(expectedRaw, 1);
    ASSERT_EQ(data.Size(), 30000);
    ASSERT_EQ(data.DataValueCount(), 1);
    int mismatches = 0;
    for (int i = 1; i <= 30000; ++i)
        if (data.DataValue(1).BaseValue(i) != expected->DataValue(1).BaseValue(i)) ++mismatches;
    EXPECT_EQ(mismatches, 0);

    // Times: one minute apart, the oldest record taken `pointer` minutes after the
    // start of the recording (the wrap overwrote the first 30000 - ... records).
    const double start = sim::DayNumberOfSecond(state.recStartLoggerSecond);
    EXPECT_NEAR(data.RecDate.BaseValue(1), start + pointer / 1440.0, 1e-7);
    EXPECT_NEAR(data.RecDate.BaseValue(30000), start + (pointer + 29999) / 1440.0, 1e-7);
    EXPECT_NEAR(data.RecDate.BaseValue(30000 - pointer + 1) - data.RecDate.BaseValue(30000 - pointer),
                1 / 1440.0, 1e-9);
    EXPECT_EQ(data.DataType.BaseValue(1), 1);
    EXPECT_EQ(data.DataType.BaseValue(2), 0);
    ASSERT_TRUE(data.HardStatus());
    EXPECT_EQ(data.HardStatus()->HARDSTAT_DOWNLOAD_FLAG, 15); // the copy taken before the mark
}

namespace {

struct FaultCase {
    const char* name;
    sim::Fault fault;
    int job;
    QStringList messages;
    std::function<void(E2eRig&, sim::SimulatedAdapter&)> check;
};

sim::Fault CodeFault(sim::FaultKind kind, const char* code, int times) {
    sim::Fault f;
    f.kind = kind;
    f.code = code;
    f.times = times;
    return f;
}

sim::Fault BlockFault(sim::FaultKind kind, int block, int times = 1) {
    sim::Fault f;
    f.kind = kind;
    f.block = block;
    f.times = times;
    return f;
}

// After a failed download: nothing handed over, nothing marked.
void NotDownloaded(E2eRig& rig, sim::SimulatedAdapter& logger) {
    EXPECT_TRUE(rig.ui.data_sets.empty());
    EXPECT_FALSE(rig.Lines().contains("48 01"));
    EXPECT_FALSE(logger.engine().state().downloaded);
    EXPECT_EQ(rig.app->GetCurrentStatus()->HARDSTAT_DOWNLOAD_FLAG, 15);
    EXPECT_FALSE(rig.ui.progress_running);
}

} // namespace

TEST(EndToEnd, FaultsOfTheLine) {
    const FaultCase cases[] = {
        {"silence: five sends, then TimeOut",
         CodeFault(sim::FaultKind::Silence, "02", 0),
         JobReadStatus,
         {"TimeOut"},
         [](E2eRig& rig, sim::SimulatedAdapter&) {
             EXPECT_EQ(rig.Lines(), QStringList({"00 ", "02 ", "02 ", "02 ", "02 ", "02 "}));
             EXPECT_EQ(rig.ui.Count("progress-end"), 1);
         }},
        {"twenty error replies: the 20th is the reply",
         CodeFault(sim::FaultKind::ErrorReply, "02", 20),
         JobReadStatus,
         {},
         [](E2eRig& rig, sim::SimulatedAdapter&) {
             EXPECT_EQ(rig.Lines().count("02 "), 20);
             EXPECT_EQ(rig.Lines().size(), 14 + 19);
             EXPECT_FALSE(rig.app->GetCurrentStatus()->HARDSTAT_CLOCK); // rejected, the rest published
             EXPECT_EQ(rig.app->GetCurrentStatus()->HARDSTAT_LOOP_COUNT, 1);
         }},
        {"nineteen error replies are answered by resending",
         CodeFault(sim::FaultKind::ErrorReply, "02", 19),
         JobReadStatus,
         {},
         [](E2eRig& rig, sim::SimulatedAdapter&) {
             EXPECT_EQ(rig.Lines().count("02 "), 20);
             EXPECT_TRUE(rig.app->GetCurrentStatus()->HARDSTAT_CLOCK);
         }},
        {"missing echo three times",
         CodeFault(sim::FaultKind::MissingEcho, "42", 3),
         JobReadStatus,
         {QStringLiteral("通信エラー")},
         [](E2eRig& rig, sim::SimulatedAdapter&) { EXPECT_EQ(rig.Lines().count("42 "), 3); }},
        {"missing echo twice",
         CodeFault(sim::FaultKind::MissingEcho, "42", 2),
         JobReadStatus,
         {},
         [](E2eRig& rig, sim::SimulatedAdapter&) { EXPECT_EQ(rig.Lines().count("42 "), 3); }},
        {"reply in small pieces",
         CodeFault(sim::FaultKind::SplitReply, "47", 1),
         JobReadStatus,
         {},
         [](E2eRig& rig, sim::SimulatedAdapter&) {
             EXPECT_EQ(rig.Lines().count("47 "), 1);
             EXPECT_EQ(rig.app->GetCurrentStatus()->HARDSTAT_RECOGNITION_NAME, QStringLiteral("ENG1"));
         }},
        {"line noise before a reply",
         CodeFault(sim::FaultKind::GarbagePrefix, "23", 1),
         JobReadStatus,
         {},
         [](E2eRig& rig, sim::SimulatedAdapter& logger) {
             EXPECT_EQ(rig.app->GetCurrentStatus()->HARDSTAT_REC_MEMORY_POINTER,
                       logger.engine().state().memoryPointer);
         }},
        {"a record missing from a block",
         BlockFault(sim::FaultKind::MissingRecord, 7),
         JobRecStop,
         {QStringLiteral("ダウンロード失敗")},
         NotDownloaded},
        {"a record that is not hex",
         BlockFault(sim::FaultKind::NonHexRecord, 30),
         JobRecStop,
         {QStringLiteral("ダウンロード失敗")},
         NotDownloaded},
        {"a block times out",
         BlockFault(sim::FaultKind::Silence, 3, 0),
         JobRecStop,
         {"TimeOut"},
         NotDownloaded},
    };
    // One logger for all cases (connecting takes a while): each case clears the
    // events and the faults of the one before. The download cases come last; a
    // failed download leaves the logger's data in place for the next one.
    E2eRig rig;
    sim::SimulatedAdapter& logger = rig.StartDemo();
    ASSERT_TRUE(rig.Connect());
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        rig.ui.events.clear();
        logger.server().faults().clear();
        logger.server().faults().add(c.fault);
        rig.app->CommandSet().StartJob(c.job);
        ASSERT_TRUE(
            rig.WaitFor([&] { return !rig.app->Channel().IsRunning() && rig.ui.panel_enabled; }, 60'000));
        EXPECT_EQ(rig.ui.Messages(), c.messages);
        c.check(rig, logger);
    }
}

TEST(EndToEnd, PullingTheAdapterOutDuringTheDownload) {
    E2eRig rig;
    sim::SimulatedAdapter& logger = rig.StartDemo();
    ASSERT_TRUE(rig.Connect());
    logger.server().faults().add(BlockFault(sim::FaultKind::Unplug, 15));
    rig.app->CommandSet().StartJob(JobRecStop);
    ASSERT_TRUE(rig.WaitFor([&] { return !rig.ui.Messages().isEmpty(); }, 60'000));
    EXPECT_EQ(rig.ui.Messages(), QStringList{"ComPortError"});
    EXPECT_FALSE(rig.link.IsOpen());
    ASSERT_TRUE(rig.WaitFor([&] { return !rig.app->IsConnected(); }, 2000));
    NotDownloaded(rig, logger);
    EXPECT_EQ(rig.Lines().last(), QStringLiteral("21 36B13A98"));
    EXPECT_TRUE(rig.ui.panel_enabled);
    rig.Pause(500); // nothing more happens
    EXPECT_EQ(rig.ui.Messages().size(), 1);
}
