/*
 * Runs CommandKZT02001 jobs against a scripted logger over a MemoryLink and a ManualClock.
 * FakeHost, RecordingUi and RecordingRealTime capture what is published, shown, asked and sampled.
 * Each test starts a job and advances the clock until the panel is enabled again and the channel
 * is idle. It then checks the command codes sent, the status published and the messages shown. The
 * scripted logger answers each code from a table and serves download blocks from its memory. Tests
 * edit the table or replace the responder to inject silence, missing echoes or damaged records.
 */
#include "core/day_time.h"
#include "core/lang_japanese.h"
#include "data/all_data.h"
#include "device/command_channel.h"
#include "device/command_kzt02001.h"
#include "device/command_line_builder.h"
#include "device/job_number.h"
#include "fake_host.h"
#include "manual_clock.h"
#include "memory_link.h"
#include "recording_ui.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

#include <map>

using namespace talix;
using namespace talix::test;

namespace {

// A scripted voltage logger: a reply per command code, and a record memory
// served block by block.
struct ScriptedLogger {
    // Each reply repeats the code and a space, then the data and a carriage return. A code missing
    // from the table is answered with its echo alone, and an entry holding an empty value gives
    // silence.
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
    // Position p of the record memory is memory[p - 1]. All values start at zero until a test
    // fills them.
    std::vector<std::uint16_t> memory = std::vector<std::uint16_t>(30000, 0);
    // Counts how many more replies to echoless are sent without their code; each such reply uses
    // one up.
    int missingEchoes = 0; // of "42"
    QString echoless = QStringLiteral("42");

    QByteArray Answer(const QString& line) {
        const QString code = line.left(2);
        if (code == echoless && missingEchoes > 0) {
            --missingEchoes;
            // mid(3) drops the code and its space, so "42 01\r" goes out as "01\r" and the echo is
            // missing.
            return replies[code].mid(3);
        }
        // A block request carries the first and last positions as four hex digits each, at offsets
        // 3 and 7, in the form addDownloadBlocks writes them.
        if (code == QLatin1String("21"))
            return Block(line.mid(3, 4).toInt(nullptr, 16), line.mid(7, 4).toInt(nullptr, 16));
        if (const auto it = replies.find(code); it != replies.end()) return it->second;
        return code.toLatin1() + "\r"; // settings and stop: the echo alone
    }
    QByteArray Block(int first, int last) {
        QByteArray out = "21 ";
        // Each value is written as four upper-case hex digits followed by a comma, the last one
        // included. For example, positions holding 1 and 2 give "21 0001,0002,\r".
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
    // The members are built in declaration order, so clock exists before link, host and channel,
    // and channel exists before commands. Only port 3 opens, which is where the probe finds the
    // logger.
    CommandSetTest() : link(clock), host(clock), channel(link, clock), commands(channel, host, ui, clock) {
        link.SetOpenablePorts({3});
        link.SetResponder([this](const QString& line) { return logger.Answer(line); });
        commands.SetRealTimeHooks(&realtime);
    }

    // Runs until the operation panel is enabled again and nothing is running.
    bool RunJob(int job, qint64 limitMs = 120'000) {
        commands.StartJob(job);
        return Settle(limitMs);
    }
    // The job counts as finished when the panel is enabled and the channel is not running. A job
    // that never gives the panel back makes this false at the limit.
    bool Settle(qint64 limitMs = 120'000) {
        return clock.AdvanceUntil([this] { return ui.panel_enabled && !channel.IsRunning(); }, limitMs);
    }
    // Keeps the first two characters of each sent line, in the order they were sent.
    QStringList Codes() const {
        QStringList codes;
        for (const QString& line : link.Lines())
            codes << line.left(2);
        return codes;
    }
    // Connects through the probe on port 3, as the connection job leaves it.
    void Connect() {
        // Connecting publishes one status. It is cleared along with the UI events so later tests
        // see only what their own job does.
        ASSERT_TRUE(RunJob(JobConnect));
        ASSERT_EQ(host.published.size(), 1u);
        host.published.clear();
        ui.events.clear();
    }

    // The clock starts at the same instant the scripted "02" reply reports, 2024-11-05 13:07:09.
    ManualClock clock{MakeDayNumber(2024, 11, 5, 13, 7, 9)};
    MemoryLink link;
    FakeHost host;
    RecordingUi ui;
    RecordingRealTime realtime;
    ScriptedLogger logger;
    CommandChannel channel;
    CommandKZT02001 commands;
};

// For model 0 the status read is the common codes followed by "61" and "62", the same list the
// recipe test expects.
const QStringList kStatusRead{"00", "02", "12", "13", "15", "23", "42",
                              "44", "45", "47", "49", "50", "61", "62"};

} // namespace

TEST_F(CommandSetTest, ConnectionProbesAndReadsTheStatus) {
    ASSERT_TRUE(RunJob(JobConnect));
    EXPECT_EQ(host.pulses, 1);
    // The first "00" is the probe, and the status read that follows begins with "00" again.
    EXPECT_EQ(Codes(), QStringList({"00"}) + kStatusRead);
    ASSERT_EQ(host.published.size(), 1u);
    const Class_HardStatus& s = host.published[0];
    EXPECT_EQ(s.HARDSTAT_MODEL.HARDSTAT_NAME(), QStringLiteral("ZR-30V"));
    EXPECT_EQ(s.HARDSTAT_VERSION(), QStringLiteral("v1.02"));
    EXPECT_EQ(s.HARDSTAT_REC_MEMORY_POINTER, 2500);
    EXPECT_EQ(s.HARDSTAT_RECOGNITION_NAME, QStringLiteral("ENG1"));
    EXPECT_EQ(s.HARDSTAT_STATE_OF_OPERATION, 5);
    EXPECT_EQ(s.TalixMode_Now, 1);
    EXPECT_EQ(commands.CurrentPortNumber(), 3);
    // The panel is off from the start of the chain to its end only.
    EXPECT_EQ(ui.events.front(), QStringLiteral("panel:off"));
    EXPECT_EQ(ui.Count("panel:on"), 1);
    EXPECT_TRUE(ui.Messages().isEmpty());
    EXPECT_FALSE(link.IsOpen());
}

// Each pass tries ports 3, 2 and 1, with one host pulse per pass. After three passes fail, the
// retry question is asked.
TEST_F(CommandSetTest, ProbingGoesDownFromTheAdapterPortThreeTimesThenAsks) {
    link.SetOpenablePorts({});
    commands.StartJob(JobConnect);
    ASSERT_TRUE(clock.AdvanceUntil([this] { return static_cast<bool>(ui.pending_answer); }, 60'000));
    EXPECT_EQ(link.OpenAttempts(), std::vector<int>({3, 2, 1, 3, 2, 1, 3, 2, 1}));
    EXPECT_EQ(host.pulses, 3);
    EXPECT_TRUE(link.Writes().empty());
    EXPECT_EQ(ui.events.last(), "ask:" + Lang().LANG_0107() + QStringLiteral("\r\n") + Lang().LANG_0087());

    // Answering no stops the probing: the open attempts stay at nine and the panel comes back.
    ui.Answer(false);
    clock.Advance(10'000);
    EXPECT_TRUE(ui.panel_enabled);
    EXPECT_EQ(link.OpenAttempts().size(), 9u);

    // Yes starts three new passes.
    link.SetOpenablePorts({2});
    ui.pending_answer = nullptr;
    commands.StartJob(JobConnect);
    ASSERT_TRUE(Settle());
    // The next run starts again at 3, which fails, then opens 2, where the logger now answers.
    EXPECT_EQ(std::vector<int>(link.OpenAttempts().begin() + 9, link.OpenAttempts().begin() + 11),
              std::vector<int>({3, 2}));
    EXPECT_EQ(host.published.size(), 1u);
}

TEST_F(CommandSetTest, RetryQuestionYesStartsOver) {
    link.SetOpenablePorts({});
    commands.StartJob(JobConnect);
    ASSERT_TRUE(clock.AdvanceUntil([this] { return static_cast<bool>(ui.pending_answer); }, 60'000));
    link.SetOpenablePorts({1});
    ui.Answer(true);
    ASSERT_TRUE(Settle());
    // Three failed passes plus the one after yes make four pulses, and that last pass reaches port
    // 1.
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
        ManualClock clock;
        MemoryLink link(clock);
        FakeHost host(clock);
        RecordingUi ui;
        CommandChannel channel(link, clock);
        CommandKZT02001 commands(channel, host, ui, clock);
        ScriptedLogger logger;
        link.SetResponder([&](const QString& line) { return logger.Answer(line); });
        link.SetOpenablePorts({16});
        host.adapter.ComPortNumber = c.adapterPort;
        commands.StartJob(JobConnect);
        clock.Advance(20'000);
        // Only the first open attempt is compared. When nothing was opened, the list stays empty.
        const std::vector<int> opens(link.OpenAttempts().begin(),
                                     link.OpenAttempts().begin() +
                                         std::min<std::size_t>(1, link.OpenAttempts().size()));
        EXPECT_EQ(opens, c.opens);
        EXPECT_EQ(ui.Messages(), c.message ? QStringList{Lang().LANG_0061()} : QStringList{});
        // When the adapter port is out of range, the job stops before any pulse or transaction.
        if (c.message) {
            EXPECT_EQ(host.pulses, 0);
            EXPECT_FALSE(ui.panel_enabled); // no transaction runs that could enable it
        }
    }
}

// Each "42" reply that lacks its echo makes the whole status read run again. When all three runs
// miss it, nothing is published and LANG_0123 is shown.
TEST_F(CommandSetTest, MissingEchoRunsTheJobAgainUpToThreeTimes) {
    Connect();
    const struct {
        int missing;
        int runs;
        bool published;
    } cases[] = {{1, 2, true}, {2, 3, true}, {3, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        host.published.clear();
        ui.events.clear();
        const qsizetype before = link.Lines().size();
        logger.missingEchoes = c.missing;
        ASSERT_TRUE(RunJob(JobReadStatus));
        // A rerun sends every code of the status read again, not just "42".
        EXPECT_EQ(link.Lines().size() - before, c.runs * kStatusRead.size());
        EXPECT_EQ(host.published.size(), c.published ? 1u : 0u);
        EXPECT_EQ(ui.Messages(), c.published ? QStringList{} : QStringList{Lang().LANG_0123()});
    }
}

TEST_F(CommandSetTest, AFailureWordIsShownAndTheTransactionAbandoned) {
    Connect();
    logger.replies.erase("02");
    // Erasing the entry first and then writing an empty value leaves "02" answered with silence.
    logger.replies["02"] = QByteArray(); // silence
    realtime.running = true;
    ASSERT_TRUE(RunJob(JobReadStatus));
    EXPECT_EQ(ui.Messages(), QStringList{"TimeOut"});
    EXPECT_TRUE(host.published.empty());
    EXPECT_EQ(ui.Count("progress-end"), 1);
    // When a real-time measurement is flagged as running, the failure also ends it exactly once.
    EXPECT_EQ(realtime.ends, 1);
    EXPECT_EQ(Codes().count("12"), 1); // from the connection only: the read stopped at "02"
}

TEST_F(CommandSetTest, ARealTimeSampleFailsSilentlyWhenNoMeasurementRuns) {
    Connect();
    logger.replies["31"] = QByteArray();
    ASSERT_TRUE(RunJob(JobRealTimeSample));
    // With no measurement running, a timed-out sample shows nothing.
    EXPECT_TRUE(ui.Messages().isEmpty());
    realtime.running = true;
    ASSERT_TRUE(RunJob(JobRealTimeSample));
    EXPECT_EQ(ui.Messages(), QStringList{"TimeOut"});
    EXPECT_EQ(realtime.ends, 1);
}

TEST_F(CommandSetTest, ARealTimeSampleBecomesAOneRowDataSet) {
    Connect();
    realtime.running = true;
    link.SetOpenablePorts({3});
    ASSERT_TRUE(RunJob(JobRealTimeSample));
    EXPECT_EQ(Codes().last(), QStringLiteral("31"));
    ASSERT_EQ(realtime.samples.size(), 1u);
    const Class_AllData& sample = *realtime.samples[0];
    ASSERT_EQ(sample.Size(), 1);
    EXPECT_EQ(sample.DataValue(1).BaseValue(1), 15.59); // unipolar 0x8000 of 30 V with the power case
    // The sample is stamped with the clock's current time, to within one second.
    EXPECT_NEAR(sample.RecDate.BaseValue(1), clock.NowDayNumber(), 1.0 / 86400);
    EXPECT_EQ(sample.DataType.BaseValue(1), 0);
    ASSERT_TRUE(sample.HardStatus());
    EXPECT_TRUE(link.IsOpen()); // left open for the next sample
}

TEST_F(CommandSetTest, RecordingStartPublishesTheRequestWithAnEmptyMemory) {
    Connect();
    Class_HardStatus request;
    request.HARDSTAT_MODEL.Model = 0;
    request.HARDSTAT_RECOGNITION_NAME = QStringLiteral("AB");
    request.HARDSTAT_REC_INTERVAL_UNIT = 1;
    request.HARDSTAT_REC_INTERVAL_VAL = 5;
    request.HARDSTAT_REC_MODE_NOW_SETTING = 14;
    request.HARDSTAT_REC_MEMORY_POINTER = 777;
    request.TalixMode_Now = 2;
    host.request = request;
    const QString clockLine = "01 " + ClockParameter(clock.NowDayNumber());
    ASSERT_TRUE(RunJob(JobRecStart));
    EXPECT_EQ(link.Lines().mid(link.Lines().size() - 7),
              QStringList({"60 00", "46 41422020", "43 01", clockLine, "11 0105", "42 ", "13 "}));
    ASSERT_EQ(host.published.size(), 1u);
    const Class_HardStatus& s = host.published[0];
    // The published status shows a fresh recording: the memory pointer is 0 even though the
    // request held 777.
    EXPECT_EQ(s.HARDSTAT_REC_MEMORY_POINTER, 0);
    EXPECT_EQ(s.HARDSTAT_LOOP_COUNT, 0);
    EXPECT_EQ(s.HARDSTAT_DOWNLOAD_FLAG, 15);
    EXPECT_EQ(s.TalixMode_RecData, 2);
    EXPECT_EQ(s.HARDSTAT_REC_INTERVAL_VAL, 5);
    EXPECT_EQ(s.HARDSTAT_STATE_OF_OPERATION, 5);
    // The start date is the one the scripted "13" reply gives, with the date fields 18 0B 05 and
    // 00:00:0A.
    EXPECT_EQ(s.HARDSTAT_REC_START_DATE, MakeDayNumber(2024, 11, 5, 0, 0, 10));
}

TEST_F(CommandSetTest, SettingJobsConfirmBeforeTheStatusIsPublished) {
    Connect();
    // The hex 0D in the month place is 13, so the clock read back is refused and HARDSTAT_CLOCK
    // stays false.
    logger.replies["02"] = "02 180D050D0709\r"; // month 13: rejected, the job still confirms
    const QString clockLine = "01 " + ClockParameter(clock.NowDayNumber());
    ASSERT_TRUE(RunJob(JobClockSet));
    // The clock line sits just before the status read that confirms it.
    EXPECT_EQ(link.Lines()[link.Lines().size() - kStatusRead.size() - 1], clockLine);
    const qsizetype message = ui.events.indexOf(QStringLiteral("message:") + Lang().LANG_0101());
    ASSERT_GE(message, 0);
    ASSERT_EQ(host.published.size(), 1u);
    EXPECT_FALSE(host.published[0].HARDSTAT_CLOCK);
}

TEST_F(CommandSetTest, StopWithNothingRecordedSaysSo) {
    Connect();
    logger.replies["23"] = "23 0000\r";
    ASSERT_TRUE(RunJob(JobRecStop));
    EXPECT_EQ(ui.Messages(), QStringList{Lang().LANG_0044()});
    EXPECT_EQ(host.published.size(), 1u);
    // A memory pointer of zero ends the stop job before any download block is asked for.
    EXPECT_FALSE(Codes().contains("21"));
}

namespace {

// 2500 records, value = memory position.
void FillMemory(ScriptedLogger& logger) {
    // Each position holds its own number, so the values in a block show which positions it read.
    for (std::size_t i = 0; i < logger.memory.size(); ++i)
        logger.memory[i] = static_cast<std::uint16_t>(i + 1);
}

} // namespace

TEST_F(CommandSetTest, StopDownloadsHandsOverAndMarks) {
    Connect();
    FillMemory(logger);
    ASSERT_TRUE(RunJob(JobRecStop));
    const QStringList lines = link.Lines();
    EXPECT_EQ(lines.mid(lines.size() - 4),
              QStringList({"21 000103E8", "21 03E907D0", "21 07D109C4", "48 01"}));
    ASSERT_EQ(ui.data_sets.size(), 1u);
    const Class_AllData& data = *ui.data_sets[0];
    EXPECT_EQ(data.Size(), 2500);
    EXPECT_EQ(data.RecDate.BaseValue(1), MakeDayNumber(2024, 11, 5, 0, 0, 10));
    // Successive records are one recording interval (10 s) apart, taken from the "12 000A" reply.
    EXPECT_NEAR(data.RecDate.BaseValue(2500) - data.RecDate.BaseValue(1), 2499 * 10 * kOneSecond, 1e-9);
    // After the mark is sent, the published download flag moves from 15 to 16.
    EXPECT_EQ(host.published.back().HARDSTAT_DOWNLOAD_FLAG, 16);
    // Progress runs from the download to the hand-over.
    const qsizetype start = ui.events.indexOf("progress-start:0");
    const qsizetype window = ui.events.indexOf("data-window:2500");
    const qsizetype end = ui.events.lastIndexOf("progress-end");
    EXPECT_TRUE(start >= 0 && start < window && window < end);
    EXPECT_TRUE(ui.panel_enabled);
}

TEST_F(CommandSetTest, AWrappedMemoryIsHandedOverOldestFirst) {
    Connect();
    FillMemory(logger);
    logger.replies["44"] = "44 0101\r"; // loop recording, wrapped once
    logger.replies["23"] = "23 00C8\r"; // newest record at position 100
    ASSERT_TRUE(RunJob(JobRecStop));
    // A wrapped memory is read in full, as 30 blocks of 1000.
    EXPECT_EQ(Codes().count("21"), 30);
    ASSERT_EQ(ui.data_sets.size(), 1u);
    const Class_AllData& data = *ui.data_sets[0];
    ASSERT_EQ(data.Size(), 30000);
    const double start = MakeDayNumber(2024, 11, 5, 0, 0, 10);
    // The first record handed over is the one after the newest, 100 intervals past the start, and
    // the last is 30099 intervals past it.
    EXPECT_NEAR(data.RecDate.BaseValue(1), start + 100 * 10 * kOneSecond, 1e-9);
    EXPECT_NEAR(data.RecDate.BaseValue(30000), start + 30099 * 10 * kOneSecond, 1e-9);
    EXPECT_EQ(data.DataType.BaseValue(1), 1);
}

TEST_F(CommandSetTest, TheDataAreMarkedDownloadedOnlyAfterTheHandOver) {
    const struct {
        const char* name;
        std::function<void(CommandSetTest&)> fault;
        QString message;
    } cases[] = {
        {"a record missing",
         [](CommandSetTest& f) {
             f.link.SetResponder([&f](const QString& line) {
                 QByteArray reply = f.logger.Answer(line);
                 // Removes the value 0x900 = 2304 from the block for positions 2001 to 2500,
                 // leaving that block one record short.
                 if (line.startsWith("21 07D1")) reply.replace("0900,", "");
                 return reply;
             });
         },
         Lang().LANG_0045()},
        {"a record not hex",
         [](CommandSetTest& f) {
             f.link.SetResponder([&f](const QString& line) {
                 QByteArray reply = f.logger.Answer(line);
                 // Spoils the value 0x500 in the block that starts at 1001 so that it no longer
                 // reads as hex.
                 if (line.startsWith("21 03E9")) reply.replace("0500,", "05X0,");
                 return reply;
             });
         },
         Lang().LANG_0045()},
        {"the window refuses the data", [](CommandSetTest& f) { f.ui.accept_data = false; },
         Lang().LANG_0045()},
        {"a block times out",
         [](CommandSetTest& f) {
             f.link.SetResponder([&f](const QString& line) {
                 return line.startsWith("21 03E9") ? QByteArray() : f.logger.Answer(line);
             });
         },
         QStringLiteral("TimeOut")},
    };
    Connect();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommandSetTest& f = *this;
        host.published.clear();
        ui.events.clear();
        ui.data_sets.clear();
        ui.accept_data = true;
        // Each fault may replace the responder, so every case starts again from the plain scripted
        // answers.
        link.SetResponder([this](const QString& line) { return logger.Answer(line); });
        FillMemory(logger);
        c.fault(f);
        const qsizetype before = link.Lines().size();
        ASSERT_TRUE(RunJob(JobRecStop));
        // After any fault the mark is never sent, and the published download flag stays at 15.
        EXPECT_FALSE(link.Lines().mid(before).contains("48 01"));
        EXPECT_TRUE(ui.data_sets.empty());
        EXPECT_EQ(ui.Messages(), QStringList{c.message});
        EXPECT_FALSE(ui.progress_running);
        ASSERT_FALSE(host.published.empty());
        EXPECT_EQ(host.published.back().HARDSTAT_DOWNLOAD_FLAG, 15);
    }
}

TEST_F(CommandSetTest, UnknownJobNumbersGiveThePanelBack) {
    // There is no job 6, so the panel is given back at once and no port is opened.
    commands.StartJob(6);
    EXPECT_TRUE(ui.panel_enabled);
    EXPECT_TRUE(link.OpenAttempts().empty());
}
