/*
 * Drives LoggerJobs end to end with no hardware: MemoryLink hands each written line to
 * ScriptedLogger and returns its bytes. ManualClock is advanced until the operation panel is
 * enabled again and the CommandChannel is idle, while FakeHost and RecordingUi record what is
 * published and shown. Most tests run the connection job first, then the job under test. They
 * check the command codes sent, the published status, the messages and the last JobResult. Faults
 * are injected by editing replies, withholding echoes, failing reads or swapping the responder.
 */
#include "app/job_reactions.h"
#include "core/day_time.h"
#include "core/texts.h"
#include "data/data_set.h"
#include "device/command_channel.h"
#include "device/command_line_builder.h"
#include "device/logger_job.h"
#include "device/logger_jobs.h"
#include "support/fake_host.h"
#include "support/manual_clock.h"
#include "support/memory_link.h"
#include "support/recording_ui.h"

#include "support/qt_print_to.h"

#include <gtest/gtest.h>

#include <map>

using namespace talix;
using namespace talix::test;

namespace {

// A scripted voltage logger: a reply per command code, and a record memory
// served block by block.
struct ScriptedLogger {
    // Keyed by the two-character command code, and each value is the whole reply, echo included.
    // Setting a value to an empty QByteArray makes the logger silent for that code, which the
    // tests use to cause a timeout.
    std::map<QString, QByteArray> replies{
        {"00", "00 MT710-V-3012\r"},
        {"02", "02 180B050D0709\r"},
        {"12", "12 000A\r"},
        {"13", "13 180B0500000A\r"},
        {"15", "15 0108000001\r"},
        {"23", "23 1388\r"},
        {"42", "42 01\r"},
        {"44", "44 0000\r"},
        {"45", "45 03FF\r"},
        {"47", "47 454E4731\r"},
        {"49", "49 00\r"},
        {"50", "50 01\r"},
        {"61", "61 1\r"},
        {"62", "62 1\r"},
        {"31", "31 8000\r"},
    };
    // 30000 zeroed entries; block() reads them by 1-based position, so position p is memory[p -
    // 1].
    std::vector<std::uint16_t> memory = std::vector<std::uint16_t>(30000, 0);
    // While above zero, each reply to echoless loses its first three characters (the code and the
    // space after it), and the count goes down by one.
    int missingEchoes = 0; // of "42"
    QString echoless = QStringLiteral("42");

    QByteArray answer(const QString& line) {
        const QString code = line.left(2);
        if (code == echoless && missingEchoes > 0) {
            --missingEchoes;
            return replies[code].mid(3);
        }
        if (code == QLatin1String("21"))
            return block(line.mid(3, 4).toInt(nullptr, 16), line.mid(7, 4).toInt(nullptr, 16));
        if (const auto it = replies.find(code); it != replies.end()) return it->second;
        // Any code not in the map, such as a setting command, is answered with its code and a
        // carriage return alone.
        return code.toLatin1() + "\r"; // settings and stop: the echo alone
    }
    QByteArray block(int first, int last) {
        // Every record is written as four uppercase hex digits followed by a comma, so value 10
        // gives "000A,". The reply therefore ends with a comma before the carriage return.
        QByteArray out = "21 ";
        for (int p = first; p <= last; ++p)
            out += QByteArray::number(memory[static_cast<std::size_t>(p - 1)], 16)
                       .toUpper()
                       .rightJustified(4, '0') +
                   ",";
        return out + "\r";
    }
};

class CommandSetTest : public ::testing::Test {
public:
    // Members are built in their declaration order below, which puts clock first and builds every
    // object a constructor takes by reference before its user.
    CommandSetTest()
        : link(clock), host(clock), channel(link, clock), commands(channel, host, ui, clock),
          reactions(commands, ui, ui) {
        link.setOpenablePorts({3});
        // The responder goes through this, so later edits to logger.replies or logger.memory apply
        // to the next command without registering again.
        link.setResponder([this](const QString& line) { return logger.answer(line); });
        // Every ended job appends its JobResult; last() is only valid once a job has ended.
        QObject::connect(&commands, &LoggerJobs::jobEnded, &commands,
                         [this](const JobResult& result) { results.push_back(result); });
    }
    // The last job's result.
    const JobResult& last() const { return results.back(); }

    // Runs until the operation panel is enabled again and nothing is running.
    bool runJob(LoggerJob job, qint64 limitMs = 120'000) {
        commands.startJob(job);
        return settle(limitMs);
    }
    // Returns false if the limit passes before the panel is enabled with nothing running, which
    // the tests turn into an assertion failure.
    bool settle(qint64 limitMs = 120'000) {
        return clock.advanceUntil([this] { return ui.panelEnabled && !channel.isRunning(); }, limitMs);
    }
    // The first two characters of each line written so far, in order. The log is never cleared, so
    // tests compare from a size taken before the job.
    QStringList codes() const {
        QStringList codes;
        for (const QString& line : link.lines())
            codes << line.left(2);
        return codes;
    }
    // Connects through the probe on port 3, as the connection job leaves it.
    void connectLogger() {
        // After the connection, the published list and UI events are emptied so later checks see
        // only the job under test, while the link log keeps every line.
        ASSERT_TRUE(runJob(LoggerJob::Connect));
        ASSERT_EQ(host.published.size(), 1u);
        host.published.clear();
        ui.events.clear();
    }

    // Fixed start time; timestamps and clock commands in the tests are computed from this manual
    // clock.
    ManualClock clock{makeDayNumber(2024, 11, 5, 13, 7, 9)};
    MemoryLink link;
    FakeHost host;
    RecordingUi ui;
    ScriptedLogger logger;
    CommandChannel channel;
    LoggerJobs commands;
    JobReactions reactions;
    std::vector<JobResult> results;
};

// The codes a status read sends, in order; the connection job sends "00" once before them.
const QStringList kStatusRead{"00", "02", "12", "13", "15", "23", "42",
                              "44", "45", "47", "49", "50", "61", "62"};

} // namespace

TEST_F(CommandSetTest, ConnectionProbesAndReadsTheStatus) {
    ASSERT_TRUE(runJob(LoggerJob::Connect));
    EXPECT_EQ(host.pulses, 1);
    EXPECT_EQ(codes(), QStringList({"00"}) + kStatusRead);
    ASSERT_EQ(host.published.size(), 1u);
    const LoggerStatus& s = host.published[0];
    EXPECT_EQ(s.model.modelName(), QStringLiteral("ZR-30V"));
    EXPECT_EQ(s.versionText(), QStringLiteral("v1.02"));
    EXPECT_EQ(s.memoryPointer, 2500);
    EXPECT_EQ(s.recognitionName, QStringLiteral("ENG1"));
    EXPECT_EQ(s.operationState, OperationState::Recording);
    EXPECT_EQ(s.usageMode, UsageMode::WithPowerCase);
    EXPECT_EQ(commands.currentPortNumber(), 3);
    // The panel is off from the start of the chain to its end only.
    EXPECT_EQ(ui.events.front(), QStringLiteral("panel:off"));
    EXPECT_EQ(ui.count("panel:on"), 1);
    EXPECT_TRUE(ui.messages().isEmpty());
    // The connection leaves the port closed once the status is read.
    EXPECT_FALSE(link.isOpen());
}

TEST_F(CommandSetTest, ProbingGoesDownFromTheAdapterPortThreeTimesThenAsks) {
    // With no port openable, each pass tries ports 3, 2 and 1 with one host pulse per pass. After
    // three passes the retry question is asked, and nothing is written since no port opened.
    link.setOpenablePorts({});
    commands.startJob(LoggerJob::Connect);
    ASSERT_TRUE(clock.advanceUntil([this] { return static_cast<bool>(ui.pendingAnswer); }, 60'000));
    EXPECT_EQ(link.openAttempts(), std::vector<int>({3, 2, 1, 3, 2, 1, 3, 2, 1}));
    EXPECT_EQ(host.pulses, 3);
    EXPECT_TRUE(link.writes().empty());
    EXPECT_EQ(ui.events.last(),
              "ask:" + Texts::communicationNotStarted() + QStringLiteral("\r\n") + Texts::askRetry());

    // After a no, ten more seconds bring no further open attempts, and the panel is enabled again.
    ui.answer(false);
    clock.advance(10'000);
    EXPECT_TRUE(ui.panelEnabled);
    EXPECT_EQ(link.openAttempts().size(), 9u);

    // Yes starts three new passes.
    link.setOpenablePorts({2});
    ui.pendingAnswer = nullptr;
    commands.startJob(LoggerJob::Connect);
    ASSERT_TRUE(settle());
    // Port 2 now opens, so the new pass adds only the attempts on 3 and 2 after the first nine.
    EXPECT_EQ(std::vector<int>(link.openAttempts().begin() + 9, link.openAttempts().begin() + 11),
              std::vector<int>({3, 2}));
    EXPECT_EQ(host.published.size(), 1u);
}

TEST_F(CommandSetTest, RetryQuestionYesStartsOver) {
    link.setOpenablePorts({});
    commands.startJob(LoggerJob::Connect);
    ASSERT_TRUE(clock.advanceUntil([this] { return static_cast<bool>(ui.pendingAnswer); }, 60'000));
    link.setOpenablePorts({1});
    // A yes restarts probing, adding a fourth pulse; port 1 then opens and one status is
    // published.
    ui.answer(true);
    ASSERT_TRUE(settle());
    EXPECT_EQ(host.pulses, 4);
    EXPECT_EQ(host.published.size(), 1u);
}

TEST_F(CommandSetTest, AdapterPortNumberDecidesWhereProbingStarts) {
    const struct {
        int adapterPort;
        std::vector<int> opens;
        bool message;
    } cases[] = {
        {17, {}, true},    // above 16: message, nothing sent, no pulse
        {0, {16}, false},  // failed query: from 16
        {-1, {16}, false}, // no COM port: from 16
        {16, {16}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.adapterPort);
        // Each case builds its own objects, so the fixture's connection state and clock play no
        // part.
        ManualClock clock;
        MemoryLink link(clock);
        FakeHost host(clock);
        RecordingUi ui;
        CommandChannel channel(link, clock);
        LoggerJobs commands(channel, host, ui, clock);
        JobReactions reactions(commands, ui, ui);
        ScriptedLogger logger;
        link.setResponder([&](const QString& line) { return logger.answer(line); });
        link.setOpenablePorts({16});
        host.adapter.comPortNumber = c.adapterPort;
        commands.startJob(LoggerJob::Connect);
        clock.advance(20'000);
        // Only the first open attempt is compared, or none if nothing was opened.
        const std::vector<int> opens(link.openAttempts().begin(),
                                     link.openAttempts().begin() +
                                         std::min<std::size_t>(1, link.openAttempts().size()));
        EXPECT_EQ(opens, c.opens);
        EXPECT_EQ(ui.messages(), c.message ? QStringList{Texts::portNumberRange()} : QStringList{});
        // An out-of-range adapter port stops the job before any pulse or transaction, so the panel
        // stays off.
        if (c.message) {
            EXPECT_EQ(host.pulses, 0);
            EXPECT_FALSE(ui.panelEnabled); // no transaction runs that could enable it
        }
    }
}

TEST_F(CommandSetTest, MissingEchoRunsTheJobAgainUpToThreeTimes) {
    connectLogger();
    const struct {
        int missing;
        int runs;
        bool published;
    } cases[] = {{1, 2, true}, {2, 3, true}, {3, 3, false}};
    // Each missing echo of "42" reruns the whole status read, up to three runs. One missing gives
    // two runs of 14 lines. With three missing, every run fails and nothing is published.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        host.published.clear();
        ui.events.clear();
        const qsizetype before = link.lines().size();
        logger.missingEchoes = c.missing;
        ASSERT_TRUE(runJob(LoggerJob::ReadStatus));
        EXPECT_EQ(link.lines().size() - before, c.runs * kStatusRead.size());
        EXPECT_EQ(host.published.size(), c.published ? 1u : 0u);
        EXPECT_EQ(ui.messages(), c.published ? QStringList{} : QStringList{Texts::communicationError()});
    }
}

TEST_F(CommandSetTest, AFailureWordIsShownAndTheTransactionAbandoned) {
    connectLogger();
    logger.replies.erase("02");
    // An empty reply leaves the logger silent for "02", so the read times out there.
    logger.replies["02"] = QByteArray(); // silence
    ASSERT_TRUE(runJob(LoggerJob::ReadStatus));
    EXPECT_EQ(last().outcome, JobOutcome::TimedOut);
    EXPECT_FALSE(last().status);
    EXPECT_EQ(ui.messages(), QStringList{"TimeOut"});
    EXPECT_TRUE(host.published.empty());
    // "12" follows "02" in a status read, so a single "12" means the timed-out read sent nothing
    // after "02".
    EXPECT_EQ(codes().count("12"), 1); // from the connection only: the read stopped at "02"
    EXPECT_EQ(host.linksLost, 0);      // a logger that is silent is not a lost port
}

// A port that fails under a job loses the link: no old status stays on show as
// if it were the logger's now.
TEST_F(CommandSetTest, APortThatFailsUnderAJobLosesTheLink) {
    connectLogger();
    // Every read on the open port now fails. The job reports this as PortLost, and the host counts
    // one lost link.
    link.failReads(true);
    ASSERT_TRUE(runJob(LoggerJob::ReadStatus));
    EXPECT_EQ(last().outcome, JobOutcome::PortLost);
    EXPECT_EQ(ui.messages(), QStringList{"ComPortError"});
    EXPECT_EQ(host.linksLost, 1);
}

// A failed reading is the measurement's to tell: the job's reaction says nothing.
TEST_F(CommandSetTest, AFailedRealTimeReadingIsLeftToTheMeasurement) {
    connectLogger();
    // Silence for "31" makes the sample read time out; the result carries the message, but the UI
    // shows none.
    logger.replies["31"] = QByteArray();
    ASSERT_TRUE(runJob(LoggerJob::ReadSample));
    EXPECT_EQ(last().job, LoggerJob::ReadSample);
    EXPECT_EQ(last().outcome, JobOutcome::TimedOut);
    EXPECT_EQ(last().message, QStringLiteral("TimeOut"));
    EXPECT_FALSE(last().producedData);
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(CommandSetTest, ARealTimeSampleBecomesAOneRowDataSet) {
    connectLogger();
    // Ports are set again so the sample read can open port 3, which the connection left closed.
    link.setOpenablePorts({3});
    ASSERT_TRUE(runJob(LoggerJob::ReadSample));
    EXPECT_EQ(codes().last(), QStringLiteral("31"));
    EXPECT_EQ(last().outcome, JobOutcome::Done);
    ASSERT_TRUE(last().producedData);
    const std::unique_ptr<DataSet> taken = commands.takeData();
    ASSERT_NE(taken, nullptr);
    // takeData gives up ownership, so a second call returns null.
    EXPECT_EQ(commands.takeData(), nullptr); // taken once
    const DataSet& sample = *taken;
    ASSERT_EQ(sample.size(), 1);
    EXPECT_EQ(sample.channel(1).value(1), 15.59); // unipolar 0x8000 of 30 V with the power case
    // The sample time must lie within one second of the clock's now.
    EXPECT_NEAR(sample.times.value(1), clock.nowDayNumber(), 1.0 / 86400);
    EXPECT_EQ(sample.runMarkers.value(1), 0);
    ASSERT_TRUE(sample.status());
    // The port stays open after a sample, unlike after the connection.
    EXPECT_TRUE(link.isOpen()); // left open for the next sample
}

TEST_F(CommandSetTest, RecordingStartPublishesTheRequestWithAnEmptyMemory) {
    connectLogger();
    LoggerStatus request;
    request.model.model = 0;
    request.recognitionName = QStringLiteral("AB");
    request.recordIntervalUnit = IntervalUnit::Minutes;
    request.recordInterval = 5;
    request.recordModeSetting = RecordMode::Loop;
    request.memoryPointer = 777;
    request.usageMode = UsageMode::Alone;
    // The job takes its settings from host.request. The published status is expected to show an
    // emptied memory, not the request's pointer of 777.
    host.request = request;
    // Computed before the job runs; the job's clock command must carry this same time.
    const QString clockLine = "01 " + clockParameter(clock.nowDayNumber());
    ASSERT_TRUE(runJob(LoggerJob::StartRecording));
    // The last seven lines written are the start sequence, ending with "42 " and "13 " with
    // nothing after the space.
    EXPECT_EQ(link.lines().mid(link.lines().size() - 7),
              QStringList({"60 00", "46 41422020", "43 01", clockLine, "11 0105", "42 ", "13 "}));
    ASSERT_EQ(host.published.size(), 1u);
    const LoggerStatus& s = host.published[0];
    EXPECT_EQ(s.memoryPointer, 0);
    EXPECT_EQ(s.loopCount, 0);
    EXPECT_EQ(s.downloadState, DownloadState::NotDownloaded);
    EXPECT_EQ(s.recordedUsageMode, UsageMode::Alone);
    EXPECT_EQ(s.recordInterval, 5);
    EXPECT_EQ(s.operationState, OperationState::Recording);
    EXPECT_EQ(s.recordStart, makeDayNumber(2024, 11, 5, 0, 0, 10));
}

TEST_F(CommandSetTest, SettingJobsConfirmBeforeTheStatusIsPublished) {
    connectLogger();
    logger.replies["02"] = "02 180D050D0709\r"; // month 13: rejected, the job still confirms
    const QString clockLine = "01 " + clockParameter(clock.nowDayNumber());
    ASSERT_TRUE(runJob(LoggerJob::SetClock));
    // The clock command is the line just before the closing status read.
    EXPECT_EQ(link.lines()[link.lines().size() - kStatusRead.size() - 1], clockLine);
    const qsizetype message = ui.events.indexOf(QStringLiteral("message:") + Texts::settingDone());
    ASSERT_GE(message, 0);
    ASSERT_EQ(host.published.size(), 1u);
    EXPECT_FALSE(host.published[0].clock);
}

TEST_F(CommandSetTest, ASettingRefusedToTheLastResendIsNeverConfirmed) {
    connectLogger();
    // Every "46" is answered with its code and an error line. The channel resends it up to
    // kErrorReplyLimit times and then hands the last refusal to the job.
    logger.replies["46"] = "46\rERR\r"; // every try refused; the channel hands the last one over
    const qsizetype before = codes().size();
    const std::size_t published = host.published.size();
    ASSERT_TRUE(runJob(LoggerJob::SetRecognitionName, 60'000));
    EXPECT_EQ(last().outcome, JobOutcome::RefusedByLogger);
    EXPECT_TRUE(last().refusedSetting);
    EXPECT_EQ(ui.messages(), QStringList{Texts::settingRefused()});
    // The published count is unchanged, and the job sent only the resent "46" lines, nothing
    // before or after them.
    EXPECT_EQ(host.published.size(), published); // nothing of the transaction is applied
    EXPECT_EQ(codes().mid(before), QStringList(CommandChannel::kErrorReplyLimit, QStringLiteral("46")));
}

// A command refused to every try ends its job with the refusal: nothing after it
// is sent, nothing applied, and the job is not run again as after a lost echo. A
// real-time read refused gives no sample and no message.
TEST_F(CommandSetTest, ACommandRefusedToEveryTryEndsTheJobAtOnce) {
    connectLogger();
    const int limit = CommandChannel::kErrorReplyLimit;
    // The connection read a memory of 2500 records, so the download asks three blocks. The first
    // two are answered, and the third, starting at position 2001, is refused to every try.
    const struct {
        const char* name;
        LoggerJob job;
        QString refused; // the start of the refused line
        QStringList sent;
        JobOutcome outcome;
        QStringList messages;
    } cases[] = {
        // The download first: it is built from the status the connection read.
        {"the third block of a download",
         LoggerJob::Download,
         "21 07D1", // positions 2001..2500
         QStringList{"21", "21"} + QStringList(limit, "21"),
         JobOutcome::RefusedByLogger,
         {Texts::commandRefused()}},
        {"a real-time read", LoggerJob::ReadSample, "31", QStringList(limit, "31"), JobOutcome::Done, {}},
        {"a read of the status",
         LoggerJob::ReadStatus,
         "42",
         QStringList{"00", "02", "12", "13", "15", "23"} + QStringList(limit, "42"),
         JobOutcome::RefusedByLogger,
         {Texts::commandRefused()}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.events.clear();
        host.published.clear();
        // Lines starting with the refused prefix get their code and an error line, and every other
        // line goes to the scripted logger. c is captured by reference and used only within its
        // own iteration.
        link.setResponder([&](const QString& line) -> QByteArray {
            if (line.startsWith(c.refused)) return line.left(2).toLatin1() + "\rERR\r";
            return logger.answer(line);
        });
        const qsizetype before = codes().size();
        ASSERT_TRUE(runJob(c.job));
        EXPECT_EQ(codes().mid(before), c.sent);
        EXPECT_EQ(ui.messages(), c.messages);
        EXPECT_TRUE(host.published.empty());
        EXPECT_TRUE(ui.dataSets.empty());
        EXPECT_EQ(last().job, c.job);
        EXPECT_EQ(last().outcome, c.outcome);
        EXPECT_FALSE(last().refusedSetting);
        EXPECT_FALSE(last().producedData);
    }
}

TEST_F(CommandSetTest, StopWithNothingRecordedSaysSo) {
    connectLogger();
    // A pointer of zero leaves nothing to download: no "21" block is sent and the message is
    // shown. The status is still published once.
    logger.replies["23"] = "23 0000\r";
    ASSERT_TRUE(runJob(LoggerJob::StopAndDownload));
    EXPECT_EQ(ui.messages(), QStringList{Texts::noDownloadData()});
    EXPECT_EQ(host.published.size(), 1u);
    EXPECT_FALSE(codes().contains("21"));
}

namespace {

// 2500 records, value = memory position.
void fillMemory(ScriptedLogger& logger) {
    // Every entry holds its 1-based position, so each downloaded value shows which position it
    // came from.
    for (std::size_t i = 0; i < logger.memory.size(); ++i)
        logger.memory[i] = static_cast<std::uint16_t>(i + 1);
}

} // namespace

TEST_F(CommandSetTest, StopDownloadsHandsOverAndMarks) {
    connectLogger();
    fillMemory(logger);
    ASSERT_TRUE(runJob(LoggerJob::StopAndDownload));
    const QStringList lines = link.lines();
    // Blocks cover at most 1000 positions: 1-1000, 1001-2000 and 2001-2500. "48 01" follows only
    // after the data were handed over.
    EXPECT_EQ(lines.mid(lines.size() - 4),
              QStringList({"21 000103E8", "21 03E907D0", "21 07D109C4", "48 01"}));
    ASSERT_EQ(ui.dataSets.size(), 1u);
    const DataSet& data = *ui.dataSets[0];
    EXPECT_EQ(data.size(), 2500);
    EXPECT_EQ(data.times.value(1), makeDayNumber(2024, 11, 5, 0, 0, 10));
    // Consecutive records are ten seconds apart, so 2500 records span 2499 intervals.
    EXPECT_NEAR(data.times.value(2500) - data.times.value(1), 2499 * 10 * kOneSecond, 1e-9);
    EXPECT_EQ(host.published.back().downloadState, DownloadState::Downloaded);
    // Progress runs from the download to the hand-over.
    const qsizetype start = ui.events.indexOf("progress-start");
    const qsizetype window = ui.events.indexOf("data-window:2500");
    const qsizetype end = ui.events.lastIndexOf("progress-end");
    // Progress starts before the data window gets its 2500 rows and ends after it.
    EXPECT_TRUE(start >= 0 && start < window && window < end);
    EXPECT_TRUE(ui.panelEnabled);
}

TEST_F(CommandSetTest, AWrappedMemoryIsHandedOverOldestFirst) {
    connectLogger();
    fillMemory(logger);
    // With one wrap, the whole 30000-entry memory is read in 30 blocks of 1000 and handed over
    // oldest first.
    logger.replies["44"] = "44 0101\r"; // loop recording, wrapped once
    logger.replies["23"] = "23 00C8\r"; // newest record at position 100
    ASSERT_TRUE(runJob(LoggerJob::StopAndDownload));
    EXPECT_EQ(codes().count("21"), 30);
    ASSERT_EQ(ui.dataSets.size(), 1u);
    const DataSet& data = *ui.dataSets[0];
    ASSERT_EQ(data.size(), 30000);
    const double start = makeDayNumber(2024, 11, 5, 0, 0, 10);
    // The oldest entry, position 101, is timed 100 intervals after the start, and the newest one
    // 30099 intervals after it.
    EXPECT_NEAR(data.times.value(1), start + 100 * 10 * kOneSecond, 1e-9);
    EXPECT_NEAR(data.times.value(30000), start + 30099 * 10 * kOneSecond, 1e-9);
    EXPECT_EQ(data.runMarkers.value(1), 1);
}

TEST_F(CommandSetTest, TheDataAreMarkedDownloadedOnlyAfterTheHandOver) {
    const struct {
        const char* name;
        std::function<void(CommandSetTest&)> fault;
        QString message;
    } cases[] = {
        {"a record missing",
         [](CommandSetTest& f) {
             f.link.setResponder([&f](const QString& line) {
                 QByteArray reply = f.logger.answer(line);
                 // Value 0x0900 lies in the block 2001-2500, so deleting it with its comma leaves
                 // that block one record short.
                 if (line.startsWith("21 07D1")) reply.replace("0900,", "");
                 return reply;
             });
         },
         Texts::downloadFailed()},
        {"a record not hex",
         [](CommandSetTest& f) {
             f.link.setResponder([&f](const QString& line) {
                 QByteArray reply = f.logger.answer(line);
                 // Value 0x0500 lies in the block 1001-2000; turning it into "05X0" makes one
                 // record non-hex.
                 if (line.startsWith("21 03E9")) reply.replace("0500,", "05X0,");
                 return reply;
             });
         },
         Texts::downloadFailed()},
        {"the window refuses the data", [](CommandSetTest& f) { f.ui.acceptData = false; },
         Texts::downloadFailed()},
        {"a block times out",
         [](CommandSetTest& f) {
             f.link.setResponder([&f](const QString& line) {
                 // Silence for the second block makes it time out, so the job reports TimeOut
                 // instead of a download failure.
                 return line.startsWith("21 03E9") ? QByteArray() : f.logger.answer(line);
             });
         },
         QStringLiteral("TimeOut")},
    };
    connectLogger();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // f lets the fault lambdas reach the fixture's members.
        CommandSetTest& f = *this;
        host.published.clear();
        ui.events.clear();
        ui.dataSets.clear();
        ui.acceptData = true;
        // Each case reinstalls the plain responder, since a previous case's fault replaced it.
        link.setResponder([this](const QString& line) { return logger.answer(line); });
        fillMemory(logger);
        c.fault(f);
        const qsizetype before = link.lines().size();
        ASSERT_TRUE(runJob(LoggerJob::StopAndDownload));
        // "48 01" is never sent when any step fails. The published state therefore stays
        // NotDownloaded, and no data set reaches the UI.
        EXPECT_FALSE(link.lines().mid(before).contains("48 01"));
        EXPECT_TRUE(ui.dataSets.empty());
        EXPECT_EQ(ui.messages(), QStringList{c.message});
        EXPECT_FALSE(ui.progressRunning);
        ASSERT_FALSE(host.published.empty());
        EXPECT_EQ(host.published.back().downloadState, DownloadState::NotDownloaded);
    }
}
