#include "core/day_time.h"
#include "core/texts.h"
#include "data/data_set.h"
#include "device/command_channel.h"
#include "device/logger_job.h"
#include "device/logger_jobs.h"
#include "model/logger_status.h"
#include "app/job_reactions.h"
#include "realtime/real_time_measurement.h"
#include "support/fake_host.h"
#include "support/manual_clock.h"
#include "support/memory_link.h"
#include "support/recording_ui.h"

#include "support/qt_print_to.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>

using namespace talix;
using namespace talix::test;

namespace {

// A stopped voltage logger that answers "31" with the reading of the moment.
struct StoppedLogger {
    std::map<QString, QByteArray> replies{
        {"00", "00 MT710-V-3012\r"},
        {"02", "02 180B050D0709\r"},
        {"12", "12 000A\r"},
        {"13", "13 180B0500000A\r"},
        {"15", "15 0108000001\r"},
        {"23", "23 0000\r"},
        {"42", "42 00\r"},
        {"44", "44 0000\r"},
        {"45", "45 03FF\r"},
        {"47", "47 454E4731\r"},
        {"49", "49 00\r"},
        {"50", "50 01\r"},
        {"61", "61 0\r"},
        {"62", "62 0\r"},
        {"31", "31 8000\r"},
    };
    QByteArray answer(const QString& line) {
        const auto it = replies.find(line.left(2));
        return it != replies.end() ? it->second : QByteArray();
    }
};

class RealTimeTest : public ::testing::Test {
public:
    RealTimeTest()
        : link(clock), host(clock), channel(link, clock), commands(channel, host, ui, clock),
          reactions(commands, ui, ui), realtime(commands, channel, clock) {
        link.setOpenablePorts({3});
        link.setResponder([this](const QString& line) { return logger.answer(line); });
        QObject::connect(&realtime, &RealTimeMeasurement::ended, &realtime,
                         [this](const RealTimeEnding& ending) { endings.push_back(ending); });
    }

    // Connects through the probe on port 3, as the application leaves it.
    void connectLogger() {
        commands.startJob(LoggerJob::Connect);
        ASSERT_TRUE(clock.advanceUntil([this] { return ui.panelEnabled && !channel.isRunning(); }, 60'000));
        ASSERT_EQ(host.published.size(), 1u);
        ui.events.clear();
    }
    // The times (ms on the manual clock) at which each "31" line started to go out.
    std::vector<qint64> sampleSendTimes() const {
        std::vector<qint64> times;
        QByteArray line;
        qint64 lineStart = 0;
        for (const MemoryLink::Written& w : link.writes()) {
            if (line.isEmpty()) lineStart = w.atMs;
            line += w.bytes;
            if (!line.endsWith('\r')) continue;
            if (line.startsWith("31")) times.push_back(lineStart);
            line.clear();
        }
        return times;
    }
    int rows() const { return realtime.data() ? realtime.data()->size() : 0; }

    ManualClock clock{makeDayNumber(2024, 11, 5, 13, 7, 9)};
    MemoryLink link;
    FakeHost host;
    RecordingUi ui;
    StoppedLogger logger;
    CommandChannel channel;
    LoggerJobs commands;
    JobReactions reactions;
    RealTimeMeasurement realtime;
    std::vector<RealTimeEnding> endings;
};

std::unique_ptr<DataSet> oneRow(double time, double volts) {
    auto data = std::make_unique<DataSet>();
    data->times.append(time);
    data->runMarkers.append(0);
    Channel channel;
    channel.append(volts);
    data->addChannel(std::move(channel));
    data->setStatus(std::make_shared<LoggerStatus>());
    return data;
}

} // namespace

TEST(RealTimeInterval, ChoiceTexts) {
    struct Case {
        const char* text;
        double value;
        IntervalUnit unit;
        double dayFraction;
    };
    const Case cases[] = {
        {"10秒", 10, IntervalUnit::Seconds, 10 * kOneSecond},
        {"1分", 1, IntervalUnit::Minutes, kOneMinute},
        {"240分", 240, IntervalUnit::Minutes, 240 * kOneMinute},
        {"59秒", 59, IntervalUnit::Seconds, 59 * kOneSecond},
        {"5", 5, IntervalUnit::Seconds, 5 * kOneSecond}, // no unit word: seconds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const RealTimeMeasurement::IntervalChoice choice =
            RealTimeMeasurement::intervalOfText(QString::fromUtf8(c.text));
        EXPECT_EQ(choice.value, c.value);
        EXPECT_EQ(choice.unit, c.unit);
        EXPECT_DOUBLE_EQ(choice.dayFraction(), c.dayFraction);
    }
}

TEST_F(RealTimeTest, ReadsAtTheIntervalAndCollectsOneRowPerSample) {
    connectLogger();
    QSignalSpy status(&realtime, &RealTimeMeasurement::statusChanged);
    QSignalSpy first(&realtime, &RealTimeMeasurement::firstSample);
    QSignalSpy added(&realtime, &RealTimeMeasurement::sampleAdded);
    const qint64 start = clock.nowMs();
    realtime.realStart(QStringLiteral("10秒"));
    EXPECT_EQ(status.count(), 1);
    ASSERT_TRUE(clock.advanceUntil([this] { return rows() == 3; }, 60'000));
    realtime.realEnd();
    EXPECT_EQ(status.count(), 2);
    EXPECT_EQ(first.count(), 1);
    ASSERT_EQ(added.count(), 3);
    EXPECT_EQ(added.at(2).at(0).toInt(), 3);

    // The first read at once, then one at the first 100 ms tick at or after the due time.
    const std::vector<qint64> sends = sampleSendTimes();
    ASSERT_EQ(sends.size(), 3u);
    EXPECT_LT(sends[0] - start, 100);
    for (std::size_t i = 1; i < sends.size(); ++i) {
        EXPECT_GE(sends[i] - sends[i - 1], 10'000);
        EXPECT_LT(sends[i] - sends[i - 1], 10'000 + 100 + 100);
    }

    const DataSet& data = *realtime.data();
    EXPECT_EQ(data.origin(), DataSet::kRealTime);
    EXPECT_FALSE(data.saved);
    EXPECT_EQ(data.runMarkers.value(1), 1); // the first point of the run
    EXPECT_EQ(data.runMarkers.value(2), 0);
    EXPECT_EQ(data.runMarkers.value(3), 0);
    EXPECT_GT(data.times.value(2) - data.times.value(1), 9.99 * kOneSecond);
    ASSERT_TRUE(data.status());
    EXPECT_EQ(data.status()->recordInterval, 10.0);
    EXPECT_EQ(data.status()->recordIntervalUnit, IntervalUnit::Seconds);
    EXPECT_FALSE(link.isOpen()); // the end closes the port
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(RealTimeTest, MinutesAreCopiedIntoTheDataSetsStatus) {
    connectLogger();
    realtime.realStart(QStringLiteral("1分"));
    ASSERT_TRUE(clock.advanceUntil([this] { return rows() == 2; }, 200'000));
    realtime.realEnd();
    EXPECT_EQ(realtime.data()->status()->recordInterval, 1.0);
    EXPECT_EQ(realtime.data()->status()->recordIntervalUnit, IntervalUnit::Minutes);
    const std::vector<qint64> sends = sampleSendTimes();
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_GE(sends[1] - sends[0], 60'000);
}

// A reply slower than the interval: the next read waits for it.
TEST_F(RealTimeTest, ReadsNeverOverlap) {
    connectLogger();
    link.setReplyDelayMs(1100);
    realtime.realStart(QStringLiteral("1秒"));
    ASSERT_TRUE(clock.advanceUntil([this] { return rows() == 4; }, 60'000));
    realtime.realEnd();
    const std::vector<qint64> sends = sampleSendTimes();
    for (std::size_t i = 1; i < sends.size(); ++i)
        EXPECT_GE(sends[i] - sends[i - 1], 1100);
}

// A reply lost once and answered on the resend comes late: the next read waits
// an interval from that sample, so that the samples stay an interval apart
// rather than two of them falling into one second.
TEST_F(RealTimeTest, AReplyLostOnceKeepsTheSamplesAnIntervalApart) {
    connectLogger();
    int reads = 0;
    link.setResponder([this, &reads](const QString& line) {
        if (line.startsWith(QLatin1String("31")) && ++reads == 3) return QByteArray(); // lost
        return logger.answer(line);
    });
    realtime.realStart(QStringLiteral("1秒"));
    ASSERT_TRUE(clock.advanceUntil([this] { return rows() == 6; }, 60'000));
    realtime.realEnd();
    EXPECT_EQ(reads, 7); // the lost one sent again
    const DataSet& data = *realtime.data();
    for (int i = 2; i <= data.size(); ++i)
        EXPECT_GE(data.times.value(i) - data.times.value(i - 1), kOneSecond * 0.999) << "row " << i;
}

// A reading that does not decode gives no sample; the measurement goes on with
// the next read instead of waiting for ever.
TEST_F(RealTimeTest, AnUndecodableReadingIsSkipped) {
    connectLogger();
    int reads = 0;
    link.setResponder([this, &reads](const QString& line) {
        if (line.startsWith(QLatin1String("31")) && ++reads == 2) return QByteArray("31 ZZZZ\r");
        return logger.answer(line);
    });
    realtime.realStart(QStringLiteral("1秒"));
    ASSERT_TRUE(clock.advanceUntil([this] { return rows() == 3; }, 30'000));
    realtime.realEnd();
    EXPECT_EQ(reads, 4);
    EXPECT_EQ(realtime.droppedReads(), 1);
}

TEST_F(RealTimeTest, ALostLoggerEndsTheMeasurementWithTheMessage) {
    connectLogger();
    realtime.realStart(QStringLiteral("1秒"));
    ASSERT_TRUE(clock.advanceUntil([this] { return rows() == 2; }, 30'000));
    link.setResponder([](const QString&) { return QByteArray(); });
    ASSERT_TRUE(clock.advanceUntil([this] { return realtime.status() == 0; }, 60'000));
    ASSERT_EQ(endings.size(), 1u);
    EXPECT_EQ(endings[0].cause, RealTimeEnd::JobFailed);
    ASSERT_TRUE(endings[0].failure);
    EXPECT_EQ(endings[0].failure->outcome, JobOutcome::TimedOut);
    EXPECT_EQ(endings[0].failure->message, CommandChannel::timeoutReply());
    EXPECT_TRUE(ui.messages().isEmpty()); // the measurement's end tells it, not the job's reaction
    EXPECT_EQ(rows(), 2); // what was collected stays
    const qsizetype writes = link.writes().size();
    clock.advance(5000);
    EXPECT_EQ(link.writes().size(), writes); // no further reads
}

TEST_F(RealTimeTest, SamplesAfterTheEndAreIgnored) {
    connectLogger();
    realtime.realStart(QStringLiteral("10秒"));
    ASSERT_TRUE(clock.advanceUntil([this] { return rows() == 1; }, 30'000));
    realtime.realEnd();
    realtime.dataAdd(oneRow(45000.0, 12.0));
    EXPECT_EQ(rows(), 1);
    std::unique_ptr<DataSet> taken = realtime.takeData();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->size(), 1);
    EXPECT_FALSE(realtime.takeData()); // handed over once
}

// The window takes the data set at the first sample; later samples go on into
// it, and closing the window (the data set gone) ends the measurement.
TEST_F(RealTimeTest, AHandedOverDataSetKeepsGrowingUntilItIsGone) {
    connectLogger();
    std::unique_ptr<DataSet> window;
    QObject::connect(&realtime, &RealTimeMeasurement::firstSample, &realtime,
                     [&] { window = realtime.takeData(); });
    realtime.realStart(QStringLiteral("1秒"));
    ASSERT_TRUE(clock.advanceUntil([&] { return window && window->size() == 3; }, 30'000));
    EXPECT_EQ(realtime.data(), window.get());
    EXPECT_EQ(window->runMarkers.value(1), 1);
    window.reset();
    ASSERT_TRUE(clock.advanceUntil([this] { return realtime.status() == 0; }, 30'000));
    EXPECT_EQ(realtime.data(), nullptr);
    EXPECT_TRUE(ui.messages().isEmpty());
    ASSERT_EQ(endings.size(), 1u);
    EXPECT_EQ(endings[0].cause, RealTimeEnd::WindowGone);
}

TEST_F(RealTimeTest, The500000thRowEndsTheMeasurement) {
    connectLogger();
    realtime.realStart(QStringLiteral("240分")); // one read, the next one far away
    ASSERT_TRUE(clock.advanceUntil([this] { return rows() == 1 && !channel.isRunning(); }, 60'000));
    // Up to 499,998 rows straight into the data set (a sample a data set of its own
    // would take long), then the last two through the measurement.
    DataSet& data = *realtime.data();
    for (int row = 2; row < RealTimeMeasurement::kMaxRows - 1; ++row) {
        data.times.append(45000.0 + row * kOneSecond);
        data.runMarkers.append(0);
        data.channel(1).append(12.0);
    }
    realtime.dataAdd(oneRow(45999.0, 12.0));
    EXPECT_EQ(realtime.status(), 1);
    EXPECT_TRUE(endings.empty());
    realtime.dataAdd(oneRow(46000.0, 12.0));
    EXPECT_EQ(realtime.status(), 0);
    EXPECT_EQ(rows(), RealTimeMeasurement::kMaxRows);
    ASSERT_EQ(endings.size(), 1u);
    EXPECT_EQ(endings[0].cause, RealTimeEnd::RowLimit);
}
