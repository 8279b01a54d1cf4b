/*
 * Tests Class_RealTime against a simulated stopped logger on an in-memory link, with time advanced
 * only by a manual clock, so every read time and timeout is repeatable. The fixture wires clock,
 * link, host, channel, commands and measurement together, and Connect runs the connect job before
 * any test starts a measurement. Send times are rebuilt from the link's write log and checked
 * against the chosen interval. Other tests cover the collected rows and the measurement's ends by
 * timeout, by the taken data set being destroyed and by the row limit, and check that samples
 * arriving after the end are ignored.
 */
#include "core/day_time.h"
#include "core/lang_japanese.h"
#include "data/all_data.h"
#include "device/command_channel.h"
#include "device/command_kzt02001.h"
#include "device/job_number.h"
#include "fake_host.h"
#include "manual_clock.h"
#include "memory_link.h"
#include "model/hard_status.h"
#include "realtime/real_time.h"
#include "recording_ui.h"

#include "qt_printers.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>

using namespace talix;
using namespace talix::test;

namespace {

// A stopped voltage logger that answers "31" with the reading of the moment.
struct StoppedLogger {
    // Replies are looked up by the first two characters of the sent line, so anything after the
    // command code is ignored.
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
    QByteArray Answer(const QString& line) {
        const auto it = replies.find(line.left(2));
        // An unknown code gets an empty reply, the same reply the lost-logger test gives to every
        // line.
        return it != replies.end() ? it->second : QByteArray();
    }
};

class RealTimeTest : public ::testing::Test {
public:
    // Members are built in declaration order, not the order of this list, so clock must stay
    // declared first and channel before commands before realtime.
    RealTimeTest()
        : link(clock), host(clock), channel(link, clock), commands(channel, host, ui, clock),
          realtime(commands, channel, clock, ui) {
        // Only port 3 can be opened, so the connect probe can find the logger only there.
        link.SetOpenablePorts({3});
        // The responder goes through the logger member, so a test may replace it with its own
        // lambda and still fall back to logger.Answer.
        link.SetResponder([this](const QString& line) { return logger.Answer(line); });
        commands.SetRealTimeHooks(&realtime);
    }

    // Connects through the probe on port 3, as the application leaves it.
    void Connect() {
        commands.StartJob(JobConnect);
        // Fails unless the panel is enabled and the channel is idle within 60,000 ms of manual
        // time.
        ASSERT_TRUE(clock.AdvanceUntil([this] { return ui.panel_enabled && !channel.IsRunning(); }, 60'000));
        ASSERT_EQ(host.published.size(), 1u);
        // Clears the connect job's UI events so that later message checks see only what the
        // measurement produced.
        ui.events.clear();
    }
    // The times (ms on the manual clock) at which each "31" line started to go out.
    std::vector<qint64> SampleSendTimes() const {
        // A line may reach the link in several writes; each line takes the time of its first
        // write, e.g. "3" at 100 ms and "1\r" at 105 ms count as one "31" send at 100 ms.
        std::vector<qint64> times;
        QByteArray line;
        qint64 lineStart = 0;
        for (const MemoryLink::Written& w : link.Writes()) {
            if (line.isEmpty()) lineStart = w.atMs;
            line += w.bytes;
            if (!line.endsWith('\r')) continue;
            if (line.startsWith("31")) times.push_back(lineStart);
            line.clear();
        }
        return times;
    }
    // Gives 0 while no data set exists yet, or after a taken data set has been destroyed.
    int Rows() const { return realtime.Data() ? realtime.Data()->Size() : 0; }

    ManualClock clock{MakeDayNumber(2024, 11, 5, 13, 7, 9)};
    MemoryLink link;
    FakeHost host;
    RecordingUi ui;
    StoppedLogger logger;
    CommandChannel channel;
    CommandKZT02001 commands;
    Class_RealTime realtime;
};

// Builds a one-row, one-channel data set shaped like a sample, with run marker 0 and an empty hard
// status, so DataAdd_ can be fed directly.
std::unique_ptr<Class_AllData> OneRow(double time, double volts) {
    auto data = std::make_unique<Class_AllData>();
    data->RecDate.AddOneData(time);
    data->DataType.AddOneData(0);
    Class_OneData channel;
    channel.AddOneData(volts);
    data->DataValueAdd(std::move(channel));
    data->setHardStatus(std::make_shared<Class_HardStatus>());
    return data;
}

} // namespace

TEST(RealTimeInterval, ChoiceTexts) {
    struct Case {
        const char* text;
        double value;
        int unit;
        double dayFraction;
    };
    // Unit 0 is seconds and 1 is minutes, and the day fraction is value times kOneSecond or
    // kOneMinute, e.g. 240分 gives 240 * kOneMinute.
    const Case cases[] = {
        {"10秒", 10, 0, 10 * kOneSecond}, {"1分", 1, 1, kOneMinute},   {"240分", 240, 1, 240 * kOneMinute},
        {"59秒", 59, 0, 59 * kOneSecond}, {"5", 5, 0, 5 * kOneSecond}, // no unit word: seconds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Class_RealTime::IntervalChoice choice =
            Class_RealTime::IntervalOfText(QString::fromUtf8(c.text));
        EXPECT_EQ(choice.value, c.value);
        EXPECT_EQ(choice.unit, c.unit);
        EXPECT_DOUBLE_EQ(choice.DayFraction(), c.dayFraction);
    }
}

TEST_F(RealTimeTest, ReadsAtTheIntervalAndCollectsOneRowPerSample) {
    Connect();
    QSignalSpy status(&realtime, &Class_RealTime::StatusChanged);
    QSignalSpy first(&realtime, &Class_RealTime::FirstSample);
    QSignalSpy added(&realtime, &Class_RealTime::SampleAdded);
    const qint64 start = clock.NowMs();
    realtime.RealStart(QStringLiteral("10秒"));
    // StatusChanged fires once on the start and once more on the end.
    EXPECT_EQ(status.count(), 1);
    ASSERT_TRUE(clock.AdvanceUntil([this] { return Rows() == 3; }, 60'000));
    realtime.RealEnd();
    EXPECT_EQ(status.count(), 2);
    EXPECT_EQ(first.count(), 1);
    ASSERT_EQ(added.count(), 3);
    // The third SampleAdded carries the row count 3.
    EXPECT_EQ(added.at(2).at(0).toInt(), 3);

    // The first read at once, then one at the first 100 ms tick at or after the due time.
    const std::vector<qint64> sends = SampleSendTimes();
    ASSERT_EQ(sends.size(), 3u);
    EXPECT_LT(sends[0] - start, 100);
    for (std::size_t i = 1; i < sends.size(); ++i) {
        EXPECT_GE(sends[i] - sends[i - 1], 10'000);
        // The upper bound allows up to one 100 ms tick of lateness on each of the two reads, so a
        // gap of 10,150 ms passes and one of 10,200 ms fails.
        EXPECT_LT(sends[i] - sends[i - 1], 10'000 + 100 + 100);
    }

    const Class_AllData& data = *realtime.Data();
    EXPECT_EQ(data.DataFormType(), Class_AllData::kRealTime);
    EXPECT_FALSE(data.FileSaveFlag);
    // Only the first row of the run carries marker 1.
    EXPECT_EQ(data.DataType.BaseValue(1), 1); // the first point of the run
    EXPECT_EQ(data.DataType.BaseValue(2), 0);
    EXPECT_EQ(data.DataType.BaseValue(3), 0);
    EXPECT_GT(data.RecDate.BaseValue(2) - data.RecDate.BaseValue(1), 9.99 * kOneSecond);
    ASSERT_TRUE(data.HardStatus());
    EXPECT_EQ(data.HardStatus()->HARDSTAT_REC_INTERVAL_VAL, 10.0);
    EXPECT_EQ(data.HardStatus()->HARDSTAT_REC_INTERVAL_UNIT, 0);
    // Port closed after RealEnd.
    EXPECT_FALSE(link.IsOpen()); // the end closes the port
    EXPECT_TRUE(ui.Messages().isEmpty());
}

TEST_F(RealTimeTest, MinutesAreCopiedIntoTheDataSetsStatus) {
    Connect();
    realtime.RealStart(QStringLiteral("1分"));
    // 200,000 ms leaves room for the immediate read, one 60,000 ms wait and the replies.
    ASSERT_TRUE(clock.AdvanceUntil([this] { return Rows() == 2; }, 200'000));
    realtime.RealEnd();
    EXPECT_EQ(realtime.Data()->HardStatus()->HARDSTAT_REC_INTERVAL_VAL, 1.0);
    EXPECT_EQ(realtime.Data()->HardStatus()->HARDSTAT_REC_INTERVAL_UNIT, 1);
    const std::vector<qint64> sends = SampleSendTimes();
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_GE(sends[1] - sends[0], 60'000);
}

// A reply slower than the interval: the next read waits for it.
TEST_F(RealTimeTest, ReadsNeverOverlap) {
    Connect();
    // Each reply takes 1,100 ms, longer than the 1 s interval, so every gap between sends must be
    // at least the reply time.
    link.SetReplyDelayMs(1100);
    realtime.RealStart(QStringLiteral("1秒"));
    ASSERT_TRUE(clock.AdvanceUntil([this] { return Rows() == 4; }, 60'000));
    realtime.RealEnd();
    const std::vector<qint64> sends = SampleSendTimes();
    for (std::size_t i = 1; i < sends.size(); ++i)
        EXPECT_GE(sends[i] - sends[i - 1], 1100);
}

// A reading that does not decode gives no sample; the measurement goes on with
// the next read instead of waiting for ever.
TEST_F(RealTimeTest, AnUndecodableReadingIsSkipped) {
    Connect();
    int reads = 0;
    link.SetResponder([this, &reads](const QString& line) {
        // Only the second "31" gets a payload that is not hex; three good rows therefore take four
        // reads.
        if (line.startsWith(QLatin1String("31")) && ++reads == 2) return QByteArray("31 ZZZZ\r");
        return logger.Answer(line);
    });
    realtime.RealStart(QStringLiteral("1秒"));
    ASSERT_TRUE(clock.AdvanceUntil([this] { return Rows() == 3; }, 30'000));
    realtime.RealEnd();
    EXPECT_EQ(reads, 4);
    EXPECT_EQ(realtime.DroppedReads(), 1);
}

TEST_F(RealTimeTest, ALostLoggerEndsTheMeasurementWithTheMessage) {
    Connect();
    realtime.RealStart(QStringLiteral("1秒"));
    ASSERT_TRUE(clock.AdvanceUntil([this] { return Rows() == 2; }, 30'000));
    // From here every line gets an empty reply, so the next read can only time out.
    link.SetResponder([](const QString&) { return QByteArray(); });
    ASSERT_TRUE(clock.AdvanceUntil([this] { return realtime.Status_() == 0; }, 60'000));
    EXPECT_EQ(ui.Messages(), QStringList{CommandChannel::COMMAND_MESSAGE_TIMEOUT()});
    EXPECT_EQ(Rows(), 2); // what was collected stays
    const qsizetype writes = link.Writes().size();
    // Five more seconds with no writes shows that no read was scheduled after the failure.
    clock.Advance(5000);
    EXPECT_EQ(link.Writes().size(), writes); // no further reads
}

TEST_F(RealTimeTest, SamplesAfterTheEndAreIgnored) {
    Connect();
    realtime.RealStart(QStringLiteral("10秒"));
    ASSERT_TRUE(clock.AdvanceUntil([this] { return Rows() == 1; }, 30'000));
    realtime.RealEnd();
    // A row added after RealEnd leaves the count at 1.
    realtime.DataAdd_(OneRow(45000.0, 12.0));
    EXPECT_EQ(Rows(), 1);
    std::unique_ptr<Class_AllData> taken = realtime.TakeData();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->Size(), 1);
    EXPECT_FALSE(realtime.TakeData()); // handed over once
}

// The window takes the data set at the first sample; later samples go on into
// it, and closing the window (the data set gone) ends the measurement.
TEST_F(RealTimeTest, AHandedOverDataSetKeepsGrowingUntilItIsGone) {
    Connect();
    std::unique_ptr<Class_AllData> window;
    QObject::connect(&realtime, &Class_RealTime::FirstSample, &realtime,
                     [&] { window = realtime.TakeData(); });
    realtime.RealStart(QStringLiteral("1秒"));
    ASSERT_TRUE(clock.AdvanceUntil([&] { return window && window->Size() == 3; }, 30'000));
    // Data() still points at the handed-over set, and later rows keep going into it.
    EXPECT_EQ(realtime.Data(), window.get());
    EXPECT_EQ(window->DataType.BaseValue(1), 1);
    // Destroying the taken set is all that is needed; the measurement has to reach status 0
    // without a message.
    window.reset();
    ASSERT_TRUE(clock.AdvanceUntil([this] { return realtime.Status_() == 0; }, 30'000));
    EXPECT_EQ(realtime.Data(), nullptr);
    EXPECT_TRUE(ui.Messages().isEmpty());
}

TEST_F(RealTimeTest, The500000thRowEndsTheMeasurement) {
    Connect();
    // The 240-minute interval keeps a second read from adding rows while the set is filled by
    // hand.
    realtime.RealStart(QStringLiteral("240分")); // one read, the next one far away
    ASSERT_TRUE(clock.AdvanceUntil([this] { return Rows() == 1 && !channel.IsRunning(); }, 60'000));
    // Up to 499,998 rows straight into the data set (a sample a data set of its own
    // would take long), then the last two through the measurement.
    Class_AllData& data = *realtime.Data();
    // Rows 2 through kMaxRows-2 are appended, leaving kMaxRows-2 rows; the two DataAdd_ calls then
    // reach kMaxRows-1, still running, and kMaxRows, which ends the run with LANG_0124.
    for (int row = 2; row < Class_RealTime::kMaxRows - 1; ++row) {
        data.RecDate.AddOneData(45000.0 + row * kOneSecond);
        data.DataType.AddOneData(0);
        data.DataValue(1).AddOneData(12.0);
    }
    realtime.DataAdd_(OneRow(45999.0, 12.0));
    EXPECT_EQ(realtime.Status_(), 1);
    EXPECT_TRUE(ui.Messages().isEmpty());
    realtime.DataAdd_(OneRow(46000.0, 12.0));
    EXPECT_EQ(realtime.Status_(), 0);
    EXPECT_EQ(Rows(), Class_RealTime::kMaxRows);
    EXPECT_EQ(ui.Messages(), QStringList{Lang().LANG_0124()});
}
