/*
 * Checks stop-and-download end to end on a simulated logger. The cases are a logger with nothing
 * recorded, a wrapped memory read in 30 blocks and handed over oldest first, a table of line
 * faults, and an unplug during the download. The expected command lines and the order of user
 * events are compared with what the rig recorded. The handed-over data set is checked record by
 * record against the logger's own memory, decoded by a LoggerModel for the same usage mode. One
 * rig serves all fault cases.
 */
#include "core/texts.h"
#include "data/data_set.h"
#include "device/command_channel.h"
#include "device/logger_job.h"
#include "device/logger_jobs.h"
#include "e2e_rig.h"
#include "model/logger_model.h"
#include "model/raw_counts.h"
#include "sim/second_number.h"

#include "support/qt_print_to.h"

#include <gtest/gtest.h>

using namespace talix;
using namespace talix::test;

namespace {

const QStringList kStatusRead{"00 ", "02 ", "12 ", "13 ", "15 ", "23 ", "42 ",
                              "44 ", "45 ", "47 ", "49 ", "50 ", "61 ", "62 "};

// Builds the 30 block reads of a 30000-record memory: "21 " followed by the first and last record
// number, each as four uppercase hex digits. The first block is "21 000103E8" (1 to 1000), the
// last "21 71497530" (29001 to 30000).
QStringList blockLines() {
    QStringList lines;
    for (int first = 1; first <= 30000; first += 1000)
        lines << QStringLiteral("21 %1%2")
                     .arg(first, 4, 16, QLatin1Char('0'))
                     .arg(first + 999, 4, 16, QLatin1Char('0'))
                     .toUpper();
    return lines;
}

} // namespace

// A new logger has recorded nothing, so after the stop and the status read no block is read and no
// data set is shown.
TEST(EndToEnd, StopWithNothingRecordedSaysSo) {
    E2eRig rig;
    sim::SimulatedAdapter& logger = rig.startDemo(false); // a new logger
    ASSERT_TRUE(rig.connectLogger());
    rig.app->commandSet().startJob(LoggerJob::StopAndDownload);
    ASSERT_TRUE(rig.waitForIdle());
    EXPECT_EQ(rig.ui.messages(), QStringList{QStringLiteral("ダウンロードデータはありません")});
    // Stop is "17 ", and the status read follows it. With a record count of 0, no "21 " block and
    // no "48 01" mark line is sent.
    EXPECT_EQ(rig.lines(), QStringList{"17 "} + kStatusRead);
    EXPECT_EQ(rig.app->currentStatus()->recordCount(), 0);
    EXPECT_TRUE(rig.ui.dataSets.empty());
    EXPECT_FALSE(logger.engine().state().downloaded);
}

// The demo memory has wrapped once: the data set starts with the record after the
// memory pointer and ends with the record at it.
TEST(EndToEnd, StopDownloadsTheWrappedMemoryOldestFirstAndMarksIt) {
    E2eRig rig;
    sim::SimulatedAdapter& logger = rig.startDemo();
    ASSERT_TRUE(rig.connectLogger());
    rig.app->commandSet().startJob(LoggerJob::StopAndDownload);
    // The download is awaited through the published status turning Downloaded, with a 60 s limit
    // for its 30 blocks.
    ASSERT_TRUE(rig.waitFor(
        [&] { return rig.app->currentStatus()->downloadState == DownloadState::Downloaded; }, 60'000));
    ASSERT_TRUE(rig.waitForIdle());

    // "48 01" comes last, after every block has been read.
    EXPECT_EQ(rig.lines(), QStringList{"17 "} + kStatusRead + blockLines() + QStringList{"48 01"});
    EXPECT_TRUE(rig.ui.messages().isEmpty());
    const QStringList& events = rig.ui.events;
    // The progress starts before the first block, and the data window opens after the last block.
    // The progress then ends before the mark line, so the logger is marked only after the
    // hand-over.
    const qsizetype progress = events.indexOf("progress-start");
    const qsizetype window = events.indexOf("data-window:30000");
    const qsizetype progressEnd = events.indexOf("progress-end", window);
    const qsizetype mark = events.indexOf("line:48 01");
    ASSERT_GE(progress, 0);
    EXPECT_LT(progress, events.indexOf("line:21 000103E8"));
    EXPECT_LT(events.indexOf("line:21 71497530"), window);
    EXPECT_LT(window, progressEnd);
    EXPECT_LT(progressEnd, mark);
    EXPECT_TRUE(logger.engine().state().downloaded);

    ASSERT_EQ(rig.ui.dataSets.size(), 1u);
    const DataSet& data = *rig.ui.dataSets[0];
    const sim::LoggerState& state = logger.engine().state();
    // The demo memory has wrapped exactly once, with the pointer strictly inside the memory.
    ASSERT_EQ(state.loopCount, 1);
    const int pointer = state.memoryPointer;
    ASSERT_GT(pointer, 0);
    ASSERT_LT(pointer, 30000);

    // Values: the logger's memory from position pointer + 1 round to pointer,
    // decoded as the voltage logger used with its power case decodes them.
    RawCounts expectedRaw;
    // Slot (pointer + i) % 30000 holds the i-th record handed over. With pointer 100, i = 0 reads
    // slot 100, i = 29900 reads slot 0 and i = 29999 reads slot 99.
    for (int i = 0; i < 30000; ++i) {
        expectedRaw.first.append(state.memory[static_cast<std::size_t>((pointer + i) % 30000)]);
        expectedRaw.second.append(0);
    }
    LoggerModel model;
    model.model = 0;
    const auto expected = model.decodeDataSet(expectedRaw, UsageMode::WithPowerCase);
    ASSERT_EQ(data.size(), 30000);
    ASSERT_EQ(data.channelCount(), 1);
    // Mismatches are counted rather than asserted one by one, so a failure reports one total
    // instead of up to 30000 failures.
    int mismatches = 0;
    for (int i = 1; i <= 30000; ++i)
        if (data.channel(1).value(i) != expected->channel(1).value(i)) ++mismatches;
    EXPECT_EQ(mismatches, 0);

    // Times: one minute apart, the oldest record taken `pointer` minutes after the
    // start of the recording (the wrap overwrote the first 30000 - ... records).
    const double start = sim::dayNumberOfSecond(state.recStartLoggerSecond);
    // Record 1 was taken pointer minutes after the start, at 1440 minutes per day. Record 30000
    // was taken 29999 minutes after that.
    EXPECT_NEAR(data.times.value(1), start + pointer / 1440.0, 1e-7);
    EXPECT_NEAR(data.times.value(30000), start + (pointer + 29999) / 1440.0, 1e-7);
    // Record 30000 - pointer comes from the last memory slot and the next record from slot 0. The
    // step across that boundary must still be one minute.
    EXPECT_NEAR(data.times.value(30000 - pointer + 1) - data.times.value(30000 - pointer), 1 / 1440.0, 1e-9);
    // Only the first record carries a run marker.
    EXPECT_EQ(data.runMarkers.value(1), 1);
    EXPECT_EQ(data.runMarkers.value(2), 0);
    ASSERT_TRUE(data.status());
    EXPECT_EQ(data.status()->downloadState, DownloadState::NotDownloaded); // the copy taken before the mark
}

namespace {

// One row of the fault table: the fault to inject, the job to run, the expected outcome and user
// messages, and a check of its own.
struct FaultCase {
    const char* name;
    sim::Fault fault;
    LoggerJob job;
    JobOutcome outcome;
    QStringList messages;
    std::function<void(E2eRig&, sim::SimulatedAdapter&)> check;
};

// A fault that fires on a command code. times counts how often it fires; in the silence case 0
// keeps the logger silent through all five sends.
sim::Fault codeFault(sim::FaultKind kind, const char* code, int times) {
    sim::Fault f;
    f.kind = kind;
    f.code = code;
    f.times = times;
    return f;
}

// A fault that fires at a block of the download, once unless told otherwise.
sim::Fault blockFault(sim::FaultKind kind, int block, int times = 1) {
    sim::Fault f;
    f.kind = kind;
    f.block = block;
    f.times = times;
    return f;
}

// After a failed download: nothing handed over, nothing marked.
void notDownloaded(E2eRig& rig, sim::SimulatedAdapter& logger) {
    EXPECT_TRUE(rig.ui.dataSets.empty());
    EXPECT_FALSE(rig.lines().contains("48 01"));
    EXPECT_FALSE(logger.engine().state().downloaded);
    EXPECT_EQ(rig.app->currentStatus()->downloadState, DownloadState::NotDownloaded);
    // The progress must also be closed after the failure.
    EXPECT_FALSE(rig.ui.progressRunning);
}

} // namespace

TEST(EndToEnd, FaultsOfTheLine) {
    const FaultCase cases[] = {
        {"silence: five sends, then TimeOut",
         codeFault(sim::FaultKind::Silence, "02", 0),
         LoggerJob::ReadStatus,
         JobOutcome::TimedOut,
         {"TimeOut"},
         [](E2eRig& rig, sim::SimulatedAdapter&) {
             // Silence on "02 " gives one send and four resends, then TimeOut.
             EXPECT_EQ(rig.lines(), QStringList({"00 ", "02 ", "02 ", "02 ", "02 ", "02 "}));
             EXPECT_FALSE(rig.ui.progressRunning);
         }},
        {"twenty error replies: the read stops at the refused command",
         codeFault(sim::FaultKind::ErrorReply, "02", 20),
         LoggerJob::ReadStatus,
         JobOutcome::RefusedByLogger,
         {Texts::commandRefused()},
         [](E2eRig& rig, sim::SimulatedAdapter&) {
             // Twenty error replies exhaust the resends, so the read stops at "02 " and never
             // reaches the later commands.
             EXPECT_EQ(rig.lines().count("02 "), 20);
             EXPECT_EQ(rig.lines().size(), 1 + 20); // nothing after "02", the job not run again
         }},
        {"nineteen error replies are answered by resending",
         codeFault(sim::FaultKind::ErrorReply, "02", 19),
         LoggerJob::ReadStatus,
         JobOutcome::Done,
         {},
         [](E2eRig& rig, sim::SimulatedAdapter&) {
             // With nineteen refusals the twentieth send succeeds, so the same twenty lines end in
             // a complete status.
             EXPECT_EQ(rig.lines().count("02 "), 20);
             EXPECT_TRUE(rig.app->currentStatus()->clock);
         }},
        {"missing echo three times",
         codeFault(sim::FaultKind::MissingEcho, "42", 3),
         LoggerJob::ReadStatus,
         JobOutcome::CommunicationError,
         {QStringLiteral("通信エラー")},
         [](E2eRig& rig, sim::SimulatedAdapter&) { EXPECT_EQ(rig.lines().count("42 "), 3); }},
        {"missing echo twice",
         codeFault(sim::FaultKind::MissingEcho, "42", 2),
         LoggerJob::ReadStatus,
         JobOutcome::Done,
         {},
         [](E2eRig& rig, sim::SimulatedAdapter&) { EXPECT_EQ(rig.lines().count("42 "), 3); }},
        {"reply in small pieces",
         codeFault(sim::FaultKind::SplitReply, "47", 1),
         LoggerJob::ReadStatus,
         JobOutcome::Done,
         {},
         [](E2eRig& rig, sim::SimulatedAdapter&) {
             // A reply delivered in pieces is reassembled without a resend.
             EXPECT_EQ(rig.lines().count("47 "), 1);
             EXPECT_EQ(rig.app->currentStatus()->recognitionName, QStringLiteral("ENG1"));
         }},
        {"line noise before a reply",
         codeFault(sim::FaultKind::GarbagePrefix, "23", 1),
         LoggerJob::ReadStatus,
         JobOutcome::Done,
         {},
         [](E2eRig& rig, sim::SimulatedAdapter& logger) {
             // Noise ahead of the reply is skipped, so the pointer still matches the logger's.
             EXPECT_EQ(rig.app->currentStatus()->memoryPointer, logger.engine().state().memoryPointer);
         }},
        {"a record missing from a block",
         blockFault(sim::FaultKind::MissingRecord, 7),
         LoggerJob::StopAndDownload,
         JobOutcome::DownloadIncomplete,
         {QStringLiteral("ダウンロード失敗")},
         notDownloaded},
        {"a record that is not hex",
         blockFault(sim::FaultKind::NonHexRecord, 30),
         LoggerJob::StopAndDownload,
         JobOutcome::DownloadIncomplete,
         {QStringLiteral("ダウンロード失敗")},
         notDownloaded},
        {"a block times out",
         blockFault(sim::FaultKind::Silence, 3, 0),
         LoggerJob::StopAndDownload,
         JobOutcome::TimedOut,
         {"TimeOut"},
         notDownloaded},
    };
    // One logger for all cases (connecting takes a while): each case clears the
    // events and the faults of the one before. The download cases come last; a
    // failed download leaves the logger's data in place for the next one.
    E2eRig rig;
    sim::SimulatedAdapter& logger = rig.startDemo();
    ASSERT_TRUE(rig.connectLogger());
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.name);
        rig.ui.events.clear();
        logger.server().faults().clear();
        logger.server().faults().add(c.fault);
        rig.app->commandSet().startJob(c.job);
        // A case ends once the channel has stopped and the panel is enabled again; the 60 s limit
        // covers the resends and the download cases.
        ASSERT_TRUE(
            rig.waitFor([&] { return !rig.app->channel().isRunning() && rig.ui.panelEnabled; }, 60'000));
        EXPECT_EQ(rig.lastOutcome(c.job), c.outcome);
        EXPECT_EQ(rig.ui.messages(), c.messages);
        c.check(rig, logger);
    }
}

TEST(EndToEnd, PullingTheAdapterOutDuringTheDownload) {
    E2eRig rig;
    sim::SimulatedAdapter& logger = rig.startDemo();
    ASSERT_TRUE(rig.connectLogger());
    // Block 15 covers records 14001 to 15000, so the last line the logger receives is "21
    // 36B13A98".
    logger.server().faults().add(blockFault(sim::FaultKind::Unplug, 15));
    rig.app->commandSet().startJob(LoggerJob::StopAndDownload);
    ASSERT_TRUE(rig.waitFor([&] { return !rig.ui.messages().isEmpty(); }, 60'000));
    EXPECT_EQ(rig.ui.messages(), QStringList{"ComPortError"});
    // Losing the port ends the job as PortLost with the "ComPortError" message, and the link is
    // closed.
    EXPECT_EQ(rig.lastOutcome(LoggerJob::StopAndDownload), JobOutcome::PortLost);
    EXPECT_FALSE(rig.link.isOpen());
    // Detection then notices the missing adapter within two seconds.
    ASSERT_TRUE(rig.waitFor([&] { return !rig.app->isConnected(); }, 2000));
    notDownloaded(rig, logger);
    EXPECT_EQ(rig.lines().last(), QStringLiteral("21 36B13A98"));
    EXPECT_TRUE(rig.ui.panelEnabled);
    rig.pause(500); // nothing more happens
    // The single port-error message is still the only one after the pause.
    EXPECT_EQ(rig.ui.messages().size(), 1);
}
