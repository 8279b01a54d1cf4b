// talix-cli realtime in-process against the simulated logger: the count, the
// early ends, Ctrl-C and SIGTERM, the progress line.
#include "cli_device_fixture.h"

#include "cli/cli_result.h"
#include "core/day_time.h"
#include "data/data_set.h"
#include "files/csv_reader.h"
#include "sim/accelerated_clock.h"

#include "support/file_size_limit.h"
#include "support/qt_print_to.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>
#include <utility>
#include <vector>

namespace talix::test {

namespace {

using SignalHandler = void (*)(int);

// The handler a signal has now.
SignalHandler handlerOf(int signalNumber) {
    struct sigaction action {};
    ::sigaction(signalNumber, nullptr, &action);
    return action.sa_handler;
}

struct Interrupt {
    int atRead = 0;                 // 0: none
    std::vector<int> signalNumbers; // raised as that read arrives
    bool readAnswered = false;      // else the logger stays silent to it
    bool whileConnecting = false;   // raised at the first line the logger receives instead
};

} // namespace

// The signals start with their default handlers, whatever the test program
// inherited, and get back what it had.
class CliRealtimeTest : public CliDeviceTest {
public:
    void SetUp() override {
        m_inheritedInt = std::signal(SIGINT, SIG_DFL);
        m_inheritedTerm = std::signal(SIGTERM, SIG_DFL);
    }
    void TearDown() override {
        std::signal(SIGINT, m_inheritedInt);
        std::signal(SIGTERM, m_inheritedTerm);
    }

    // realtime at 1 s for count samples into file, with a PC clock that moves on
    // one second with each read the logger receives: the sample of read i is
    // taken at kNow + i seconds, however fast the run goes.
    CliRun measure(const QString& file, int count, const Interrupt& interrupt = {}, bool terminal = false) {
        auto reads = std::make_shared<int>(0);
        sim::SimulatedAdapter& logger = startLogger(false, [reads] { return kNow + *reads * kOneSecond; });
        QObject::connect(&logger.server(), &sim::PtyServer::lineReceived, &logger,
                         [&logger, reads, interrupt, first = true](const QByteArray& line) mutable {
                             if (interrupt.whileConnecting && std::exchange(first, false)) {
                                 for (const int signalNumber : interrupt.signalNumbers)
                                     std::raise(signalNumber);
                                 return;
                             }
                             if (!line.startsWith("31") || ++*reads != interrupt.atRead) return;
                             if (!interrupt.readAnswered)
                                 logger.server().faults().add(
                                     sim::Fault::onCode(sim::FaultKind::Silence, "31"));
                             for (const int signalNumber : interrupt.signalNumbers)
                                 std::raise(signalNumber);
                         });
        return runDemo(
            {"realtime", "--demo", "--interval", "1s", "--count", QString::number(count), "-o", file},
            terminal);
    }

private:
    SignalHandler m_inheritedInt = SIG_DFL;
    SignalHandler m_inheritedTerm = SIG_DFL;
};

TEST_F(CliRealtimeTest, CollectsTheSamplesAtTheInterval) {
    struct Case {
        const char* name;
        const char* interval;
        double factor; // the PC clock and the logger's run this much faster
        QString intervalLine;
        double seconds;
    };
    const Case cases[] = {
        {"10 seconds", "10s", 20, QStringLiteral("記録間隔,10秒"), 10},
        {"1 minute", "1m", 120, QStringLiteral("記録間隔,1分"), 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clock = std::make_shared<sim::AcceleratedClock>(kNow, c.factor);
        startLogger(false, [clock] { return clock->now(); });
        const QString file = path(QStringLiteral("rt.csv"));
        const CliRun run =
            runDemo({"realtime", "--demo", "--interval", c.interval, "--count", "3", "-o", file});
        EXPECT_EQ(run.code, kExitSuccess) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("3 samples ("))) << run.err.toStdString();
        EXPECT_EQ(lines().count(QStringLiteral("31 ")), 3);

        const QStringList lines = readDataFileLines(file);
        ASSERT_EQ(lines.size(), 11 + 3);
        EXPECT_EQ(lines[0], QStringLiteral("リアルタイムデータ"));
        EXPECT_EQ(lines[4], c.intervalLine);
        EXPECT_EQ(lines[5], QStringLiteral("記録点数,3点"));
        EXPECT_TRUE(lines[8].startsWith(QStringLiteral("稼働表,"))); // the voltage logger's table
        const CsvReadResult back = readCsvFile(file);
        ASSERT_TRUE(back.data);
        ASSERT_EQ(back.data->size(), 3);
        for (int i = 2; i <= 3; ++i) {
            const double step = (back.data->times.value(i) - back.data->times.value(i - 1)) * 86400.0;
            // Loosely: the reads' own durations, run faster with the clock, and the
            // times saved to the second blur the spacing (exact timing: test_realtime).
            EXPECT_GE(step, c.seconds * 0.8);
            EXPECT_LE(step, c.seconds * 2);
        }
    }
}

TEST_F(CliRealtimeTest, NeedsAStoppedLogger) {
    startLogger(true); // the demo logger is recording
    const CliRun run = runDemo({"realtime", "--demo", "--count", "3", "-o", path("rt.csv")});
    expectOneLineFailure(run, kExitDeviceFailure, QStringLiteral("the logger is not stopped (記録中)"));
    EXPECT_FALSE(lines().contains(QStringLiteral("31 ")));
    EXPECT_FALSE(QFileInfo::exists(path("rt.csv")));
}

TEST_F(CliRealtimeTest, EndedByAnUnplugSavesWhatItCollected) {
    auto clock = std::make_shared<sim::AcceleratedClock>(kNow, 20);
    sim::SimulatedAdapter& logger = startLogger(false, [clock] { return clock->now(); });
    int reads = 0;
    QObject::connect(&logger.server(), &sim::PtyServer::lineReceived, &logger, [&](const QByteArray& line) {
        if (line.startsWith("31") && ++reads == 3)
            logger.server().faults().add(sim::Fault::onCode(sim::FaultKind::Unplug, "31"));
    });
    const QString file = path(QStringLiteral("part.csv"));
    const CliRun run = runDemo({"realtime", "--demo", "--count", "5", "-o", file});
    EXPECT_EQ(run.code, kExitDeviceFailure);
    ASSERT_EQ(run.errLines().size(), 2) << run.err.toStdString();
    EXPECT_TRUE(run.errLines()[0].startsWith(QStringLiteral("2 samples (")));
    EXPECT_TRUE(
        run.errLines()[1].contains(QStringLiteral("(ComPortError); measurement ended after 2 of 5 samples")))
        << run.err.toStdString();
    EXPECT_EQ(readDataFileLines(file).size(), 11 + 2);
}

// An interrupted measurement saves the samples as a measurement of that many
// samples saves them, and leaves the signals' handlers as it found them.
TEST_F(CliRealtimeTest, AnInterruptSavesTheSamplesTakenSoFar) {
    struct Case {
        const char* name;
        std::vector<int> signalNumbers; // raised together
        int samples;                    // taken before them
        QString note;
    };
    const Case cases[] = {
        {"Ctrl-C", {SIGINT}, 2, QStringLiteral("interrupted after 2 samples; saved to ")},
        {"SIGTERM", {SIGTERM}, 3, QStringLiteral("interrupted after 3 samples; saved to ")},
        {"Ctrl-C after one sample", {SIGINT}, 1, QStringLiteral("interrupted after 1 sample; saved to ")},
        {"Ctrl-C twice: one save",
         {SIGINT, SIGINT},
         2,
         QStringLiteral("interrupted after 2 samples; saved to ")},
    };
    const QString counted = path(QStringLiteral("counted.csv"));
    ASSERT_EQ(measure(counted, 3).code, kExitSuccess);
    const QStringList countedLines = readDataFileLines(counted);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QStringLiteral("interrupted.csv"));
        const CliRun run = measure(file, 10, {c.samples + 1, c.signalNumbers});
        EXPECT_EQ(run.code, kExitSuccess) << run.err.toStdString();
        EXPECT_EQ(run.err, c.note + file + QLatin1Char('\n'));
        EXPECT_EQ(handlerOf(SIGINT), SIG_DFL);
        EXPECT_EQ(handlerOf(SIGTERM), SIG_DFL);

        const QStringList lines = readDataFileLines(file);
        ASSERT_EQ(lines.size(), 11 + c.samples);
        EXPECT_EQ(lines[5], QStringLiteral("記録点数,%1点").arg(c.samples));
        EXPECT_EQ(lines.mid(11), countedLines.mid(11, c.samples));
        const CsvReadResult back = readCsvFile(file);
        ASSERT_TRUE(back.data);
        for (int i = 1; i <= c.samples; ++i)
            EXPECT_NEAR(back.data->times.value(i), kNow + i * kOneSecond, kOneSecond / 100) << i;
    }
}

TEST_F(CliRealtimeTest, AnInterruptWithNothingToSaveWritesNothing) {
    struct Case {
        const char* name;
        int signalNumber;
        int samples; // taken before it
        QString file;
        int code;
        QString reason;
    };
    const QString unwritable = QStringLiteral("/proc/talix-cli-test.csv");
    const Case cases[] = {
        {"Ctrl-C before the first sample", SIGINT, 0, path(QStringLiteral("rt.csv")),
         kExitSignalBase + SIGINT,
         QStringLiteral("talix-cli realtime: interrupted before the first sample; nothing saved")},
        {"SIGTERM before the first sample", SIGTERM, 0, path(QStringLiteral("rt.csv")),
         kExitSignalBase + SIGTERM,
         QStringLiteral("talix-cli realtime: interrupted before the first sample; nothing saved")},
        {"Ctrl-C while the logger is reached", SIGINT, -1, path(QStringLiteral("rt.csv")),
         kExitSignalBase + SIGINT,
         QStringLiteral("talix-cli realtime: interrupted before the first sample; nothing saved")},
        {"Ctrl-C, the file cannot be written", SIGINT, 2, unwritable, kExitFileFailure,
         QStringLiteral("talix-cli realtime: ") + unwritable + QStringLiteral(": could not be written")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // samples -1: while the logger is being reached, before the measurement starts
        const Interrupt interrupt = c.samples < 0 ? Interrupt{0, {c.signalNumber}, false, true}
                                                  : Interrupt{c.samples + 1, {c.signalNumber}};
        const CliRun run = measure(c.file, 10, interrupt);
        EXPECT_EQ(run.code, c.code);
        // One line: the reason, and the system's when it gave one.
        EXPECT_TRUE(run.err.startsWith(c.reason)) << run.err.toStdString();
        EXPECT_EQ(run.errLines().size(), 1);
        EXPECT_FALSE(QFileInfo::exists(c.file));
    }
}

// A full disk: the samples cannot be saved, and the run says so; a file of the
// same name stays as it was.
TEST_F(CliRealtimeTest, AFullDiskIsNoSave) {
    const QString file = path(QStringLiteral("rt.csv"));
    writeDataFile(file, {QStringLiteral("previous")});
    CliRun run;
    {
        const FileSizeLimit fullDisk(200);
        run = measure(file, 3);
    }
    EXPECT_EQ(run.code, kExitFileFailure) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("talix-cli realtime: ") + file +
                                   QStringLiteral(": could not be written (")))
        << run.err.toStdString();
    EXPECT_EQ(readDataFileLines(file), QStringList{QStringLiteral("previous")});
}

// As for a shell's background job: the terminal's Ctrl-C does not reach it.
TEST_F(CliRealtimeTest, ASignalIgnoredFromTheStartStaysIgnored) {
    std::signal(SIGINT, SIG_IGN);
    const CliRun run = measure(path(QStringLiteral("rt.csv")), 3, {2, {SIGINT}, true});
    EXPECT_EQ(run.code, kExitSuccess);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("3 samples ("))) << run.err.toStdString();
    EXPECT_EQ(handlerOf(SIGINT), SIG_IGN);
}

TEST_F(CliRealtimeTest, ProgressAndSummaryCountTheSamples) {
    struct Case {
        int count;
        QStringList bars; // the label of each bar drawn, in order
        QString summary;
    };
    const Case cases[] = {
        {1, {"realtime: 0 of 1 sample [", "realtime: 1 of 1 sample ["}, QStringLiteral("1 sample (")},
        {2,
         {"realtime: 0 of 2 samples [", "realtime: 1 of 2 samples [", "realtime: 2 of 2 samples ["},
         QStringLiteral("2 samples (")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const CliRun run = measure(path(QStringLiteral("rt.csv")), c.count, {}, true);
        EXPECT_EQ(run.code, kExitSuccess);
        QStringList drawn = run.err.split(QLatin1Char('\r'), Qt::SkipEmptyParts);
        EXPECT_TRUE(drawn.takeLast().startsWith(c.summary)) << run.err.toStdString();
        drawn.removeIf([](const QString& part) { return part.trimmed().isEmpty(); });
        QStringList labels;
        for (const QString& bar : drawn)
            labels << bar.section(QLatin1Char('['), 0, 0) + QLatin1Char('[');
        labels.removeDuplicates();
        EXPECT_EQ(labels, c.bars);
    }
}

} // namespace talix::test
