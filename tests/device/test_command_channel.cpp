#include "device/command_channel.h"
#include "device/job_recipe.h"
#include "support/manual_clock.h"
#include "support/memory_link.h"

#include "support/qt_print_to.h"

#include <gtest/gtest.h>

using namespace talix;
using talix::test::ManualClock;
using talix::test::MemoryLink;

namespace {

// A channel on an in-memory link and a manual clock.
struct ChannelRig {
    ChannelRig() : link(clock), channel(link, clock) {
        channel.setTransactionEndHandler([this] {
            ++ends;
            endMs = clock.nowMs();
        });
        channel.setBusyPointerHandler([this](bool busy) { busyEvents.push_back(busy); });
        int port = 1;
        channel.portSetting(port);
    }

    std::shared_ptr<Transaction> transaction(const QStringList& codes) {
        auto t = std::make_shared<Transaction>();
        for (const QString& code : codes)
            addCommand(*t, code);
        return t;
    }

    // Runs until the end handler has run, at most the given time.
    bool runToEnd(qint64 limitMs = 60'000) {
        return clock.advanceUntil([this] { return ends > 0; }, limitMs);
    }

    // Times at which each send of a line began (its first byte).
    std::vector<qint64> sendStarts() const {
        std::vector<qint64> starts;
        bool atLineStart = true;
        for (const auto& w : link.writes()) {
            if (atLineStart) starts.push_back(w.atMs);
            atLineStart = w.bytes.endsWith('\r');
        }
        return starts;
    }

    ManualClock clock;
    MemoryLink link;
    CommandChannel channel;
    int ends = 0;
    qint64 endMs = -1;
    std::vector<bool> busyEvents;
};

class ChannelTest : public ::testing::Test, public ChannelRig {};

// Answers every line with "<code> <data>\r".
QByteArray echoWithData(const QString& line) {
    return line.left(2).toLatin1() + " 00\r";
}

} // namespace

TEST_F(ChannelTest, SendsEachByteAloneAfterTheFiftyMillisecondPause) {
    link.setResponder(echoWithData);
    auto t = transaction({"02", "12"});
    channel.comStart(t);
    ASSERT_TRUE(runToEnd());
    const auto& writes = link.writes();
    ASSERT_EQ(writes.size(), 8u);
    for (const auto& w : writes)
        EXPECT_EQ(w.bytes.size(), 1);
    EXPECT_EQ(link.lines(), QStringList({"02 ", "12 "}));
    // First line: 50 ms pause, then one byte a millisecond.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(writes[static_cast<std::size_t>(i)].atMs, 50 + i);
    // The second line follows the first reply after another 50 ms pause.
    EXPECT_GE(writes[4].atMs - writes[3].atMs, 50 + 1);
    EXPECT_EQ(t->item(0).reply, QStringLiteral("02 00\r"));
    EXPECT_EQ(t->item(1).reply, QStringLiteral("12 00\r"));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(channel.isRunning());
    clock.advance(5000);
    EXPECT_EQ(ends, 1);
}

// The pause after a byte runs from when the byte has left the port, not from when
// it was handed over: a port that takes its time never sends bytes bunched.
TEST_F(ChannelTest, EachBytePausesAfterThePreviousOneHasLeft) {
    link.setResponder(echoWithData);
    for (const int writeMs : {0, 1, 3, 12}) {
        SCOPED_TRACE(writeMs);
        link.setWriteDelayMs(writeMs);
        const auto first = link.writes().size();
        auto t = transaction({"02"});
        ends = 0;
        channel.comStart(t);
        ASSERT_TRUE(runToEnd());
        const auto& writes = link.writes();
        ASSERT_EQ(writes.size() - first, 4u);
        for (std::size_t i = first + 1; i < writes.size(); ++i)
            EXPECT_EQ(writes[i].atMs - writes[i - 1].atMs, writeMs + CommandChannel::kPauseAfterByteMs);
        EXPECT_EQ(t->item(0).reply, QStringLiteral("02 00\r"));
    }
}

// A byte that never leaves ends the transaction as a port failure instead of
// waiting for ever.
TEST_F(ChannelTest, AByteThatNeverLeavesIsAPortFailure) {
    link.setResponder(echoWithData);
    link.holdWrites(true);
    auto t = transaction({"02"});
    channel.comStart(t);
    ASSERT_TRUE(runToEnd(10'000));
    EXPECT_EQ(link.writes().size(), 1u);
    EXPECT_EQ(t->item(0).reply, CommandChannel::portErrorReply());
}

// The silence is a timer of its own: a link that cannot report arriving bytes
// (and is polled) gives the same resend times as one that can.
TEST(ChannelSilence, ResendsFourTimesThenStoresTimeOut) {
    for (const bool reportsArrival : {true, false}) {
        SCOPED_TRACE(reportsArrival ? "arrivals reported" : "link polled");
        ChannelRig f;
        f.link.setReportsArrival(reportsArrival);
        auto t = f.transaction({"02", "12"});
        f.channel.comStart(t);
        ASSERT_TRUE(f.runToEnd());
        EXPECT_EQ(f.link.lines(), QStringList({"02 ", "02 ", "02 ", "02 ", "02 "}));
        const auto starts = f.sendStarts();
        ASSERT_EQ(starts.size(), 5u);
        // 4 bytes a millisecond apart and the pause after the last, 79 x 15 ms of
        // silence, then the 50 ms pause before the resend: 4 + 1185 + 50 ms a send.
        for (std::size_t i = 1; i < starts.size(); ++i)
            EXPECT_EQ(starts[i] - starts[i - 1], 1239);
        EXPECT_EQ(f.endMs, starts.back() + 4 + 79 * 15 + 1);
        EXPECT_EQ(t->item(0).reply, QStringLiteral("TimeOut"));
        EXPECT_TRUE(t->item(1).reply.isEmpty());
        EXPECT_EQ(f.ends, 1);
    }
}

// The line "02 " starts at 50 ms and is out (its last byte and the pause after
// it) at 54 ms.
constexpr qint64 kFirstLineOutMs = 54;

// Each byte that arrives restarts the silence: a command is sent again only after
// 79 x 15 ms without a byte, however long the reply has been running.
TEST(ChannelSilence, IsCountedFromTheLastByteThatArrived) {
    constexpr int kLimit = CommandChannel::kSilenceLimitMs;
    const struct {
        const char* name;
        std::vector<std::pair<int, QByteArray>> pieces; // ms after the line is out, bytes
        bool resent;
        qint64 silenceEndsMs; // after the line is out, when resent
    } cases[] = {
        {"reply just inside the silence", {{kLimit - 1, "02 00\r"}}, false, 0},
        {"reply just after the silence", {{kLimit + 1, "02 00\r"}}, true, kLimit},
        {"a byte restarts the silence", {{1000, "0"}, {1000 + kLimit - 1, "2 00\r"}}, false, 0},
        {"silence after a byte just too long",
         {{1000, "0"}, {1000 + kLimit + 1, "2 00\r"}},
         true,
         1000 + kLimit},
        {"each of many bytes restarts it",
         {{kLimit - 1, "0"}, {2 * kLimit - 2, "2 0"}, {3 * kLimit - 3, "0\r"}},
         false,
         0},
        {"a byte then silence, never a reply", {{kLimit - 1, "0"}}, true, 2 * kLimit - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelRig f;
        int sends = 0;
        f.link.setResponder([&](const QString&) -> QByteArray {
            if (++sends > 1) return "02 11\r"; // the resend is answered at once
            for (const auto& [afterMs, bytes] : c.pieces)
                f.link.feedLater(bytes, CommandChannel::kPauseAfterByteMs + afterMs);
            return {};
        });
        auto t = f.transaction({"02"});
        f.channel.comStart(t);
        ASSERT_TRUE(f.runToEnd());
        const auto starts = f.sendStarts();
        ASSERT_EQ(starts.size(), c.resent ? 2u : 1u);
        if (c.resent) {
            EXPECT_EQ(starts[1], kFirstLineOutMs + c.silenceEndsMs + CommandChannel::kPauseBeforeSendMs);
            // What came of the first send was dropped with it.
            EXPECT_EQ(t->item(0).reply, QStringLiteral("02 11\r"));
        } else {
            EXPECT_EQ(t->item(0).reply, QStringLiteral("02 00\r"));
        }
    }
}

// A reply is read as its bytes arrive, not on a later tick: the transaction ends,
// or the next line starts after its pause, counted from the arrival of the
// carriage return.
TEST_F(ChannelTest, AReplyInPiecesIsReadAsItArrives) {
    auto t = transaction({"02", "12"});
    channel.comStart(t);
    clock.advance(kFirstLineOutMs);
    ASSERT_EQ(link.lines(), QStringList({"02 "}));
    link.feed("02");
    clock.advance(3);
    link.feed(" 0");
    clock.advance(7);
    link.feed("0\r");
    const qint64 firstReplyMs = clock.nowMs();
    EXPECT_EQ(t->item(0).reply, QStringLiteral("02 00\r"));
    clock.advance(CommandChannel::kPauseBeforeSendMs - 1);
    EXPECT_EQ(sendStarts().size(), 1u);
    clock.advance(1);
    ASSERT_EQ(sendStarts().size(), 2u);
    EXPECT_EQ(sendStarts()[1], firstReplyMs + CommandChannel::kPauseBeforeSendMs);

    clock.advance(4); // the second line is out
    link.feed("12 01\r");
    const qint64 lastReplyMs = clock.nowMs();
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(endMs, lastReplyMs + CommandChannel::kComEndDelayMs);
    EXPECT_EQ(t->item(1).reply, QStringLiteral("12 01\r"));
}

// A reply that ends while the line is still going out is kept and taken as soon
// as the line is out.
TEST_F(ChannelTest, AReplyCompleteBeforeTheLineIsOutIsTakenWhenItIsOut) {
    auto t = transaction({"02"});
    channel.comStart(t);
    clock.advance(51); // the first byte has gone
    link.feed("02 00\r");
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(link.lines(), QStringList({"02 "}));
    EXPECT_EQ(t->item(0).reply, QStringLiteral("02 00\r"));
    EXPECT_EQ(endMs, kFirstLineOutMs + CommandChannel::kComEndDelayMs);
}

// A link that cannot report arriving bytes is polled every 15 ms.
TEST_F(ChannelTest, ALinkThatCannotReportArrivalsIsPolled) {
    link.setReportsArrival(false);
    link.setResponder(echoWithData);
    link.setReplyDelayMs(2);
    auto t = transaction({"02"});
    channel.comStart(t);
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(t->item(0).reply, QStringLiteral("02 00\r"));
    // The reply is there 1 ms after the line is out and read at the first poll
    // tick after it.
    EXPECT_GT(endMs, kFirstLineOutMs + 1);
    EXPECT_LE(endMs, kFirstLineOutMs + CommandChannel::kPollIntervalMs + CommandChannel::kComEndDelayMs);
}

// A reply that arrives in slow pieces is waited for as long as it can still end in
// time: never 79 silent polls in a row, and its carriage return within the reply
// deadline.
TEST_F(ChannelTest, AReplyInSlowPiecesIsWaitedForWithinItsDeadline) {
    const QByteArray reply = "02 180B050D0709,0123456789ABCDEF01234";
    link.setResponder([this, &reply](const QString&) {
        // 38 pieces, one every 100 ms: 3.8 s, three time-outs of silence long.
        for (int i = 0; i < reply.size(); ++i)
            link.feedLater(reply.mid(i, 1), 100 * (i + 1));
        link.feedLater("\r", 100 * (static_cast<int>(reply.size()) + 1));
        return QByteArray();
    });
    auto t = transaction({"02"});
    channel.comStart(t);
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(link.lines().size(), 1);
    EXPECT_EQ(t->item(0).reply, QString::fromLatin1(reply + "\r"));
}

// One that trickles in and cannot end in time counts as silence: sent again, then
// "TimeOut", however long the trickle goes on.
TEST_F(ChannelTest, AByteTrickleEndsAsATimeOutWithinItsDeadlines) {
    bool trickling = false;
    link.setResponder([this, &trickling](const QString&) {
        if (!trickling) {
            trickling = true; // one byte every 500 ms for ten minutes, never a CR
            for (int ms = 500; ms < 600'000; ms += 500)
                link.feedLater("x", ms);
        }
        return QByteArray();
    });
    auto t = transaction({"02"});
    channel.comStart(t);
    ASSERT_TRUE(runToEnd(600'000));
    EXPECT_EQ(link.lines().size(), CommandChannel::kResendLimit);
    EXPECT_EQ(t->item(0).reply, QStringLiteral("TimeOut"));
    EXPECT_LE(endMs, CommandChannel::kResendLimit *
                             (CommandChannel::kPauseBeforeSendMs + 4 * 2 + CommandChannel::kReplyDeadlineMs) +
                         10);
}

// Bytes without a carriage return fill the receive buffer at most: beyond it they
// are noise, counted as silence, and the transaction ends with "TimeOut" instead
// of growing its memory for ever.
TEST_F(ChannelTest, EndlessBytesWithoutACarriageReturnEndAsATimeOut) {
    link.setResponder([this](const QString&) {
        // 2000 bytes every 15 ms, far more than the line rate, never a CR.
        for (int ms = 1; ms < 10'000; ms += 15)
            link.feedLater(QByteArray(2000, 'x'), ms);
        return QByteArray();
    });
    auto t = transaction({"02"});
    channel.comStart(t);
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(link.lines().size(), CommandChannel::kResendLimit);
    EXPECT_EQ(t->item(0).reply, QStringLiteral("TimeOut"));
    // Each send gave up within a few polls once the buffer was full.
    const std::vector<qint64> starts = sendStarts();
    for (std::size_t i = 1; i < starts.size(); ++i)
        EXPECT_LT(starts[i] - starts[i - 1], 300);
}

// Error replies are counted per command: a command is sent again until it is
// answered or has drawn the twentieth error reply, which is its reply and ends
// the transaction (nothing after it is sent).
TEST_F(ChannelTest, ErrorRepliesAreResentUpToTheLimitOfEachCommand) {
    constexpr int kLimit = CommandChannel::kErrorReplyLimit;
    const struct {
        const char* name;
        int refusedTries;    // of every command, before it is answered
        int refusingCommand; // 0-based command refused to every try; -1: none
        int sends;           // lines sent in all
        int lastReplied;     // the last command with a reply
    } cases[] = {
        {"one error reply to each of 30 commands", 1, -1, 60, 29},
        {"nineteen to each of 30 commands", kLimit - 1, -1, 30 * kLimit, 29},
        {"the first command refused to every try", 0, 0, kLimit, 0},
        {"the 20th command refused to every try, each before it once", 1, 19, 19 * 2 + kLimit, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelRig rig;
        QStringList codes;
        for (int i = 0; i < 30; ++i)
            codes << QStringLiteral("%1").arg(i, 2, 16, QLatin1Char('0')).toUpper();
        const QString refusing = c.refusingCommand >= 0 ? codes[c.refusingCommand] : QString();
        QString lastLine;
        int tries = 0;
        rig.link.setResponder([&](const QString& line) -> QByteArray {
            tries = line == lastLine ? tries + 1 : 1;
            lastLine = line;
            const QByteArray code = line.left(2).toLatin1();
            if (code == refusing || tries <= c.refusedTries) return code + "\rERR\r";
            return code + " 00\r";
        });
        auto t = rig.transaction(codes);
        rig.channel.comStart(t);
        ASSERT_TRUE(rig.runToEnd(600'000));
        EXPECT_EQ(rig.ends, 1);
        EXPECT_EQ(rig.link.lines().size(), c.sends);
        for (int i = 0; i < 30; ++i) {
            QString expected;
            if (i == c.refusingCommand)
                expected = codes[i] + QStringLiteral("\rERR\r");
            else if (i <= c.lastReplied)
                expected = codes[i] + QStringLiteral(" 00\r");
            EXPECT_EQ(t->item(i).reply, expected) << i;
        }
    }
}

TEST_F(ChannelTest, InputReceivedBeforeASendIsDiscarded) {
    link.setResponder(echoWithData);
    auto t = transaction({"02"});
    channel.comStart(t);
    link.feed("stale\r");
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(t->item(0).reply, QStringLiteral("02 00\r"));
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
             f.clock.advance(100);
             f.link.lose();
         },
         4},
        {"reading what arrived fails", true,
         [](ChannelRig& f) {
             f.clock.advance(100);
             f.link.failReads(true);
             f.link.feed("02");
         },
         4},
        {"device lost during the pause before the send", true,
         [](ChannelRig& f) {
             f.clock.advance(20);
             f.link.lose();
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelRig f;
        if (!c.portOpens) f.link.setOpenablePorts({});
        auto t = f.transaction({"02", "12"});
        f.channel.comStart(t);
        c.afterStart(f);
        ASSERT_TRUE(f.runToEnd());
        EXPECT_EQ(static_cast<int>(f.link.writes().size()), c.bytesSent);
        EXPECT_EQ(t->item(0).reply, QStringLiteral("ComPortError"));
        EXPECT_TRUE(t->item(1).reply.isEmpty());
        EXPECT_FALSE(f.link.isOpen());
        f.clock.advance(5000);
        EXPECT_EQ(f.ends, 1);
    }
}

TEST_F(ChannelTest, PortNumberZeroMeansOne) {
    int port = 0;
    channel.portSetting(port);
    EXPECT_EQ(port, 1);
    EXPECT_EQ(channel.portNumber(), 1);
    int seven = 7;
    channel.portSetting(seven);
    EXPECT_EQ(seven, 7);
    EXPECT_EQ(channel.portNumber(), 7);
}

TEST_F(ChannelTest, RemainderAndProgressFollowTheCommandAwaited) {
    QStringList codes;
    for (int i = 0; i < 10; ++i)
        codes << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    int answered = 0;
    link.setResponder([&](const QString& line) -> QByteArray {
        return ++answered <= 3 ? line.left(2).toLatin1() + " 00\r" : QByteArray();
    });
    EXPECT_EQ(channel.numberOfRemainder(), 0);
    EXPECT_EQ(channel.inputProgressRatio(), 0.0);
    channel.comStart(transaction(codes));
    ASSERT_TRUE(clock.advanceUntil([&] { return link.lines().size() == 4; }, 5000));
    EXPECT_EQ(channel.numberOfRemainder(), 6);
    EXPECT_DOUBLE_EQ(channel.inputProgressRatio(), 30.0);
    channel.comEntryReset();
    EXPECT_EQ(channel.numberOfRemainder(), 0);
    EXPECT_EQ(channel.inputProgressRatio(), 0.0);
    clock.advance(10'000);
    EXPECT_EQ(link.lines().size(), 4); // nothing more is sent
}

TEST_F(ChannelTest, BusyPointerShowsOnlyForTransactionsLongerThanASecond) {
    link.setResponder(echoWithData);
    channel.comStart(transaction({"02"}));
    ASSERT_TRUE(runToEnd());
    EXPECT_EQ(busyEvents, std::vector<bool>({false}));

    busyEvents.clear();
    ends = 0;
    link.setResponder({});
    channel.comStart(transaction({"02"}));
    ASSERT_TRUE(runToEnd());
    ASSERT_GE(busyEvents.size(), 2u);
    EXPECT_TRUE(busyEvents.front());
    EXPECT_FALSE(busyEvents.back());
}

TEST_F(ChannelTest, AnEmptyTransactionEndsWithoutSending) {
    channel.comStart(transaction({}));
    ASSERT_TRUE(runToEnd());
    EXPECT_TRUE(link.writes().empty());
    EXPECT_EQ(ends, 1);
}

TEST_F(ChannelTest, TheEndHandlerMayStartTheNextTransaction) {
    link.setResponder(echoWithData);
    auto second = transaction({"12"});
    channel.setTransactionEndHandler([&] {
        ++ends;
        if (ends == 1) channel.comStart(second);
    });
    channel.comStart(transaction({"02"}));
    ASSERT_TRUE(clock.advanceUntil([&] { return ends == 2; }, 5000));
    EXPECT_EQ(second->item(0).reply, QStringLiteral("12 00\r"));
    clock.advance(5000);
    EXPECT_EQ(ends, 2);
}
