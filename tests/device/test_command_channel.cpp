#include "device/command_channel.h"
#include "device/job_recipe.h"
#include "manual_clock.h"
#include "memory_link.h"

#include "qt_printers.h"

#include <gtest/gtest.h>

using namespace talix;
using talix::test::ManualClock;
using talix::test::MemoryLink;

namespace {

// A channel on an in-memory link and a manual clock.
struct ChannelRig {
    ChannelRig() : link(clock), channel(link, clock) {
        channel.SetTransactionEndHandler([this] {
            ++ends;
            end_ms = clock.NowMs();
        });
        channel.SetBusyPointerHandler([this](bool busy) { busy_events.push_back(busy); });
        int port = 1;
        channel.Port_Setting(port);
    }

    std::shared_ptr<Class_CommandParameter> Transaction(const QStringList& codes) {
        auto t = std::make_shared<Class_CommandParameter>();
        for (const QString& code : codes)
            AddCommand(*t, code);
        return t;
    }

    // Runs until the end handler has run, at most the given time.
    bool RunToEnd(qint64 limitMs = 60'000) {
        return clock.AdvanceUntil([this] { return ends > 0; }, limitMs);
    }

    // Times at which each send of a line began (its first byte).
    std::vector<qint64> SendStarts() const {
        std::vector<qint64> starts;
        bool atLineStart = true;
        for (const auto& w : link.Writes()) {
            if (atLineStart) starts.push_back(w.atMs);
            atLineStart = w.bytes.endsWith('\r');
        }
        return starts;
    }

    ManualClock clock;
    MemoryLink link;
    CommandChannel channel;
    int ends = 0;
    qint64 end_ms = -1;
    std::vector<bool> busy_events;
};

class ChannelTest : public ::testing::Test, public ChannelRig {};

// Answers every line with "<code> <data>\r".
QByteArray EchoWithData(const QString& line) {
    return line.left(2).toLatin1() + " 00\r";
}

} // namespace

TEST_F(ChannelTest, SendsEachByteAloneAfterTheFiftyMillisecondPause) {
    link.SetResponder(EchoWithData);
    auto t = Transaction({"02", "12"});
    channel.ComStart(t);
    ASSERT_TRUE(RunToEnd());
    const auto& writes = link.Writes();
    ASSERT_EQ(writes.size(), 8u);
    for (const auto& w : writes)
        EXPECT_EQ(w.bytes.size(), 1);
    EXPECT_EQ(link.Lines(), QStringList({"02 ", "12 "}));
    // First line: 50 ms pause, then one byte a millisecond.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(writes[static_cast<std::size_t>(i)].atMs, 50 + i);
    // The second line follows the first reply after another 50 ms pause.
    EXPECT_GE(writes[4].atMs - writes[3].atMs, 50 + 1);
    EXPECT_EQ(t->Items(0).InCommand_STR, QStringLiteral("02 00\r"));
    EXPECT_EQ(t->Items(1).InCommand_STR, QStringLiteral("12 00\r"));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(channel.IsRunning());
    clock.Advance(5000);
    EXPECT_EQ(ends, 1);
}

TEST_F(ChannelTest, SilenceResendsFourTimesThenStoresTimeOut) {
    auto t = Transaction({"02", "12"});
    channel.ComStart(t);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(link.Lines(), QStringList({"02 ", "02 ", "02 ", "02 ", "02 "}));
    const auto starts = SendStarts();
    ASSERT_EQ(starts.size(), 5u);
    // After the last of 4 bytes and its 1 ms pause the poll restarts; the 79th silent
    // poll of 15 ms resends after the 50 ms pause: 4 + 79 * 15 + 50 = 1239 ms a send.
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_EQ(starts[i] - starts[i - 1], 1239);
    EXPECT_EQ(end_ms, starts.back() + 4 + 79 * 15 + 1);
    EXPECT_EQ(t->Items(0).InCommand_STR, QStringLiteral("TimeOut"));
    EXPECT_TRUE(t->Items(1).InCommand_STR.isEmpty());
    EXPECT_EQ(ends, 1);
}

TEST_F(ChannelTest, AReplyInSlowPiecesIsWaitedForUntilItsCarriageReturn) {
    link.SetResponder([this](const QString&) {
        // 40 pieces, one every 300 ms: 12 s in all, far beyond one time-out of silence
        // but never 79 silent polls in a row.
        const QByteArray reply = "02 180B050D0709,0123456789ABCDEF01234";
        for (int i = 0; i < reply.size(); ++i)
            link.FeedLater(reply.mid(i, 1), 300 * (i + 1));
        link.FeedLater("\r", 300 * (static_cast<int>(reply.size()) + 1));
        return QByteArray();
    });
    auto t = Transaction({"02"});
    channel.ComStart(t);
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(link.Lines().size(), 1);
    EXPECT_EQ(t->Items(0).InCommand_STR, QStringLiteral("02 180B050D0709,0123456789ABCDEF01234\r"));
}

TEST_F(ChannelTest, ErrorRepliesAreResentUntilTheTwentiethOfTheTransaction) {
    int firstAnswers = 0;
    link.SetResponder([&](const QString& line) -> QByteArray {
        if (line.startsWith("02") && ++firstAnswers > 12) return "02 00\r";
        return line.left(2).toLatin1() + "\rERR\r";
    });
    auto t = Transaction({"02", "12"});
    channel.ComStart(t);
    ASSERT_TRUE(RunToEnd());
    const QStringList lines = link.Lines();
    // 12 error replies to "02", then 8 to "12": the 20th is stored as the reply.
    EXPECT_EQ(lines.count("02 "), 13);
    EXPECT_EQ(lines.count("12 "), 8);
    EXPECT_EQ(t->Items(0).InCommand_STR, QStringLiteral("02 00\r"));
    EXPECT_EQ(t->Items(1).InCommand_STR, QStringLiteral("12\rERR\r"));
}

TEST_F(ChannelTest, InputReceivedBeforeASendIsDiscarded) {
    link.SetResponder(EchoWithData);
    auto t = Transaction({"02"});
    channel.ComStart(t);
    link.Feed("stale\r");
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(t->Items(0).InCommand_STR, QStringLiteral("02 00\r"));
}

TEST_F(ChannelTest, PortFailuresStoreComPortErrorAndEndOnce) {
    const struct {
        const char* name;
        bool portOpens;
        std::function<void(ChannelRig&)> afterStart;
        int bytesSent;
    } cases[] = {
        {"port does not open", false, [](ChannelRig&) {}, 0},
        {"device lost while waiting", true,
         [](ChannelRig& f) {
             f.clock.Advance(100);
             f.link.Lose();
         },
         4},
        {"read fails", true,
         [](ChannelRig& f) {
             f.clock.Advance(100);
             f.link.FailReads(true);
         },
         4},
        {"device lost during the pause before the send", true,
         [](ChannelRig& f) {
             f.clock.Advance(20);
             f.link.Lose();
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelRig f;
        if (!c.portOpens) f.link.SetOpenablePorts({});
        auto t = f.Transaction({"02", "12"});
        f.channel.ComStart(t);
        c.afterStart(f);
        ASSERT_TRUE(f.RunToEnd());
        EXPECT_EQ(static_cast<int>(f.link.Writes().size()), c.bytesSent);
        EXPECT_EQ(t->Items(0).InCommand_STR, QStringLiteral("ComPortError"));
        EXPECT_TRUE(t->Items(1).InCommand_STR.isEmpty());
        EXPECT_FALSE(f.link.IsOpen());
        f.clock.Advance(5000);
        EXPECT_EQ(f.ends, 1);
    }
}

TEST_F(ChannelTest, PortNumberZeroMeansOne) {
    int port = 0;
    channel.Port_Setting(port);
    EXPECT_EQ(port, 1);
    EXPECT_EQ(channel.PortNumber(), 1);
    int seven = 7;
    channel.Port_Setting(seven);
    EXPECT_EQ(seven, 7);
    EXPECT_EQ(channel.PortNumber(), 7);
}

TEST_F(ChannelTest, RemainderAndProgressFollowTheCommandAwaited) {
    QStringList codes;
    for (int i = 0; i < 10; ++i)
        codes << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    int answered = 0;
    link.SetResponder([&](const QString& line) -> QByteArray {
        return ++answered <= 3 ? line.left(2).toLatin1() + " 00\r" : QByteArray();
    });
    EXPECT_EQ(channel.NumberOfRemainder(), 0);
    EXPECT_EQ(channel.Input_ProgressRatio(), 0.0);
    channel.ComStart(Transaction(codes));
    ASSERT_TRUE(clock.AdvanceUntil([&] { return link.Lines().size() == 4; }, 5000));
    EXPECT_EQ(channel.NumberOfRemainder(), 6);
    EXPECT_DOUBLE_EQ(channel.Input_ProgressRatio(), 30.0);
    channel.ComEntryReset();
    EXPECT_EQ(channel.NumberOfRemainder(), 0);
    EXPECT_EQ(channel.Input_ProgressRatio(), 0.0);
    clock.Advance(10'000);
    EXPECT_EQ(link.Lines().size(), 4); // nothing more is sent
}

TEST_F(ChannelTest, BusyPointerShowsOnlyForTransactionsLongerThanASecond) {
    link.SetResponder(EchoWithData);
    channel.ComStart(Transaction({"02"}));
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(busy_events, std::vector<bool>({false}));

    busy_events.clear();
    ends = 0;
    link.SetResponder({});
    channel.ComStart(Transaction({"02"}));
    ASSERT_TRUE(RunToEnd());
    ASSERT_GE(busy_events.size(), 2u);
    EXPECT_TRUE(busy_events.front());
    EXPECT_FALSE(busy_events.back());
}

TEST_F(ChannelTest, AnEmptyTransactionEndsWithoutSending) {
    channel.ComStart(Transaction({}));
    ASSERT_TRUE(RunToEnd());
    EXPECT_TRUE(link.Writes().empty());
    EXPECT_EQ(ends, 1);
}

TEST_F(ChannelTest, TheEndHandlerMayStartTheNextTransaction) {
    link.SetResponder(EchoWithData);
    auto second = Transaction({"12"});
    channel.SetTransactionEndHandler([&] {
        ++ends;
        if (ends == 1) channel.ComStart(second);
    });
    channel.ComStart(Transaction({"02"}));
    ASSERT_TRUE(clock.AdvanceUntil([&] { return ends == 2; }, 5000));
    EXPECT_EQ(second->Items(0).InCommand_STR, QStringLiteral("12 00\r"));
    clock.Advance(5000);
    EXPECT_EQ(ends, 2);
}
