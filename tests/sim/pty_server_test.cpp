// The simulator on a pseudo-terminal, end to end: the test is the PC, opening
// the slave path and writing commands byte by byte.
#include "pty_client.h"
#include "sim/pty_server.h"
#include "sim_test_support.h"

#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <ctime>

namespace talix::sim::test {
namespace {

// The fixture opens the pseudo-terminal in SetUp and stops the test with the server's error text
// if that fails. The server's time source always returns t0, so the clock never moves. engine is
// declared before server, so it is built first and destroyed last.
class PtyServerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.open()) << server.errorString().toStdString(); }

    LoggerEngine engine = constantInputEngine();
    PtyServer server{engine, [] { return t0(); }};
};

TEST_F(PtyServerTest, AnswersACommandWrittenByteByByte) {
    PtyClient pc(server.slavePath());
    ASSERT_TRUE(pc.isOpen());
    // The spy records each lineReceived emission. The line is its first argument.
    QSignalSpy lines(&server, &PtyServer::lineReceived);
    EXPECT_EQ(pc.ask("00 "), "00 MT710-V-3012\r");
    EXPECT_EQ(pc.ask("02 "), "02 180B050D0709\r");
    ASSERT_EQ(lines.count(), 2);
    // The reported line keeps the trailing space of "00 " but not the CR the client sent.
    EXPECT_EQ(lines.at(0).at(0).toByteArray(), QByteArray("00 "));
}

// Closing and reopening the slave keeps the engine's state: the recording started before the close
// still reads flag 01. The 20 ms wait lets the event loop see the close.
TEST_F(PtyServerTest, LineStaysUpWhileThePcClosesAndReopensThePort) {
    PtyClient pc(server.slavePath());
    EXPECT_EQ(pc.ask("11 0001"), "11\r");
    pc.close();
    QTest::qWait(20);
    ASSERT_TRUE(pc.open(server.slavePath()));
    EXPECT_EQ(pc.ask("42 "), "42 01\r");
}

// The engine is driven directly before any client opens, showing the server answers from this same
// engine. 0x3E8 = 1000 records give 3 + 5000 + 1 = 5004 bytes. readReply waits for the one CR
// however the pseudo-terminal splits the bytes.
TEST_F(PtyServerTest, BlockReplyArrivesWhole) {
    engine.handleLine("11 0001");
    PtyClient pc(server.slavePath());
    const std::string reply = pc.ask("21 000103E8");
    ASSERT_EQ(reply.size(), 3 + 1000 * 5 + 1u);
    EXPECT_EQ(reply.substr(0, 8), "21 4EB9,");
}

// The line is written in one call because send's 1 ms per byte would take over 100 ms. The refusal
// holds two CRs, hence readReply(2). The next command is answered normally, so no leftover of the
// long line stays buffered.
TEST_F(PtyServerTest, OverlongLineIsRefused) {
    PtyClient pc(server.slavePath());
    const std::string line = "21 " + std::string(100, '0');
    ASSERT_EQ(::write(pc.fd(), (line + "\r").data(), line.size() + 1), static_cast<ssize_t>(line.size() + 1));
    EXPECT_EQ(pc.readReply(2), "21\rERR\r");
    EXPECT_EQ(pc.ask("00 "), "00 MT710-V-3012\r");
}

// An empty expected reply means nothing may arrive while the client waits.
struct FaultCase {
    const char* name;
    Fault fault;
    std::vector<std::string> requests;
    std::vector<std::string> replies; // "" = silence
};

// Built with an explicit length because the bytes contain a NUL.
const std::string kGarbage("\0\xFF#~", 4);

// onCode without a count applies once, and count 0 applies to every matching line without
// affecting other codes. A refused "46" is not carried out, so the name stays blank. The block
// faults change one record: the first by default, or record 2 through withRecord. The third
// request is changed again because count 0 never runs out.
const FaultCase kFaultCases[] = {
    {"silence_once", Fault::onCode(FaultKind::Silence, "02"), {"02 ", "02 "}, {"", "02 180B050D0709\r"}},
    {"silence_always",
     Fault::onCode(FaultKind::Silence, "00", 0),
     {"00 ", "00 ", "02 "},
     {"", "", "02 180B050D0709\r"}},
    {"error_twice",
     Fault::onCode(FaultKind::ErrorReply, "02", 2),
     {"02 ", "02 ", "02 "},
     {"02\rERR\r", "02\rERR\r", "02 180B050D0709\r"}},
    {"error_does_not_carry_out",
     Fault::onCode(FaultKind::ErrorReply, "46"),
     {"46 41424344", "47 "},
     {"46\rERR\r", "47 20202020\r"}},
    {"missing_echo",
     Fault::onCode(FaultKind::MissingEcho, "47"),
     {"47 ", "47 "},
     {"20202020\r", "47 20202020\r"}},
    {"garbage_before_reply",
     Fault::onCode(FaultKind::GarbagePrefix, "00"),
     {"00 "},
     {kGarbage + "00 MT710-V-3012\r"}},
    {"missing_record_in_block",
     Fault::onBlock(FaultKind::MissingRecord, 1).withRecord(2),
     {"21 00010003", "21 00010003"},
     {"21 4EB9,FFFF,\r", "21 4EB9,FFFF,FFFF,\r"}},
    {"non_hex_record_in_block",
     Fault::onBlock(FaultKind::NonHexRecord, 2, 0),
     {"21 00010002", "21 03E903EA", "21 03E903EA"},
     {"21 4EB9,FFFF,\r", "21 XXXX,FFFF,\r", "21 XXXX,FFFF,\r"}},
};

// Adds the fault table to PtyServerTest, so each row reuses its SetUp and members.
class PtyServerFault : public PtyServerTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(PtyServerFault, ChangesTheRepliesOnTheWire) {
    const FaultCase& c = GetParam();
    // Recording starts before the fault is added, so block replies hold one recorded 4EB9 followed
    // by unrecorded FFFF records.
    engine.handleLine("11 0001");
    server.faults().add(c.fault);
    PtyClient pc(server.slavePath());
    for (std::size_t i = 0; i < c.requests.size(); ++i) {
        pc.send(c.requests[i]);
        // Counting the CRs in the expected reply lets a two-CR error reply be read whole.
        const int crs = static_cast<int>(std::count(c.replies[i].begin(), c.replies[i].end(), '\r'));
        // Silence can only be shown by waiting: 150 ms in which nothing may arrive.
        const std::string got = c.replies[i].empty() ? pc.readFor(150) : pc.readReply(crs);
        EXPECT_EQ(got, c.replies[i]) << "request " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, PtyServerFault, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// 16 bytes in 4-byte pieces give four pieces with three 40 ms pauses. The first read returns once
// any bytes arrive, and that must be the first piece alone. The bound of 90 ms is three quarters
// of the 120 ms of pauses.
TEST_F(PtyServerTest, SplitReplyArrivesInPiecesWithPauses) {
    server.faults().add(Fault::onCode(FaultKind::SplitReply, "00").withPieces(4, 40));
    PtyClient pc(server.slavePath());
    pc.send("00 ");
    QElapsedTimer timer;
    timer.start();
    const std::string first = pc.readUntil([](const std::string& s) { return !s.empty(); });
    EXPECT_EQ(first, "00 M"); // the first piece alone
    const std::string rest = pc.readReply();
    EXPECT_EQ(first + rest, "00 MT710-V-3012\r");
    EXPECT_GE(timer.elapsed(), 3 * 40 * 3 / 4); // three pauses between four pieces, generously
}

// At 115200 8N1 each byte takes 10 bit times. 0x64 = 100 records give 3 + 500 + 1 = 504 bytes, and
// 5040 / 115200 s = 43.75 ms. The check requires only 35 ms. The printf reports the measured time
// and checks nothing.
TEST_F(PtyServerTest, PacedRepliesTakeTheirTimeOnTheLine) {
    server.setPaced(true);
    PtyClient pc(server.slavePath());
    pc.send("21 00010064"); // 100 records: 504 bytes, 43.75 ms at 115200 8N1
    QElapsedTimer timer;
    timer.start();
    const std::string reply = pc.readReply();
    const qint64 elapsed = timer.elapsed();
    EXPECT_EQ(reply.size(), 504u);
    EXPECT_GE(elapsed, 35);
    std::printf("[ measured ] paced 504-byte reply: %lld ms (43.75 ms at 115200 8N1)\n",
                static_cast<long long>(elapsed));
}

// Unplugging emits the signal once, closes the server and clears the path. The client sees the
// hang-up within 20 ms and can no longer open the old path. A second unplug emits nothing, and a
// fresh open gives a new slave that answers.
TEST_F(PtyServerTest, UnplugHangsUpThePcAndRemovesThePath) {
    PtyClient pc(server.slavePath());
    const QString path = server.slavePath();
    QSignalSpy unplugged(&server, &PtyServer::unplugged);
    server.unplug();
    EXPECT_EQ(unplugged.count(), 1);
    EXPECT_FALSE(server.isOpen());
    EXPECT_TRUE(server.slavePath().isEmpty());
    pc.readFor(20);
    EXPECT_TRUE(pc.hungUp());
    pc.close();
    EXPECT_FALSE(pc.open(path));
    server.unplug(); // a second unplug says nothing
    EXPECT_EQ(unplugged.count(), 1);
    ASSERT_TRUE(server.open()); // plugged in again: a new line that works
    PtyClient again(server.slavePath());
    EXPECT_EQ(again.ask("00 "), "00 MT710-V-3012\r");
}

// Block 3 here is the third request, records 0x7D1 to 0xBB8 (2001 to 3000). The first two blocks
// arrive whole at 5004 bytes each. The third gets no bytes at all, the client sees a hang-up, and
// the signal is emitted exactly once.
TEST_F(PtyServerTest, UnplugFaultPullsTheAdapterAtItsBlock) {
    server.faults().add(Fault::onBlock(FaultKind::Unplug, 3));
    QSignalSpy unplugged(&server, &PtyServer::unplugged);
    PtyClient pc(server.slavePath());
    EXPECT_EQ(pc.ask("21 000103E8").size(), 5004u);
    EXPECT_EQ(pc.ask("21 03E907D0").size(), 5004u);
    pc.send("21 07D10BB8");
    EXPECT_EQ(pc.readFor(100), "");
    EXPECT_TRUE(pc.hungUp());
    EXPECT_EQ(unplugged.count(), 1);
}

// CPU time of the whole process in milliseconds, over all its threads, taken from
// CLOCK_PROCESS_CPUTIME_ID.
double processCpuMilliseconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A server of its own, because setHoldSlaveOpen(false) has to be set before open and the fixture
// opens in SetUp. With no one holding the slave, master reads fail. Under 150 ms of CPU over a 300
// ms wait shows the server backs off instead of retrying at once, and after a reopen and 60 ms it
// answers again.
TEST(PtyServerNotHoldingSlave, WaitsForTheNextClientWithoutSpinning) {
    LoggerEngine engine = constantInputEngine();
    PtyServer server(engine, [] { return t0(); });
    server.setHoldSlaveOpen(false);
    ASSERT_TRUE(server.open());
    PtyClient pc(server.slavePath());
    EXPECT_EQ(pc.ask("00 "), "00 MT710-V-3012\r");
    pc.close(); // nobody holds the slave now: the master reads EIO

    const double cpuBefore = processCpuMilliseconds();
    QTest::qWait(300);
    const double cpuUsed = processCpuMilliseconds() - cpuBefore;
    EXPECT_LT(cpuUsed, 150.0) << "the server spins on the hung-up line";

    ASSERT_TRUE(pc.open(server.slavePath()));
    QTest::qWait(60); // the back-off timer re-arms reading
    EXPECT_EQ(pc.ask("02 "), "02 180B050D0709\r");
}

} // namespace
} // namespace talix::sim::test
