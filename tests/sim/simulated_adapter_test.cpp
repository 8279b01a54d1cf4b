// The simulated adapter as an application embeds it (--demo), and the
// talix-logger-sim program as a separate process.
#include "pty_client.h"
#include "sim/simulated_adapter.h"
#include "sim_test_support.h"

#include "support/qt_print_to.h"

#include <QProcess>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace talix::sim::test {
namespace {

TEST(SimulatedAdapter, DemoAdapterServesTheDemoLoggerUntilUnplugged) {
    SimOptions options;
    options.demo = true;
    // The clock function returns t0() on every call, so replies that depend on the PC time stay
    // the same from run to run.
    SimulatedAdapter adapter(options, [] { return t0(); });
    EXPECT_EQ(adapter.serialNumber(), "KZT-DEMO");
    // A fresh adapter starts unplugged with an empty port path; the path is filled only while it
    // is plugged in.
    EXPECT_FALSE(adapter.isPlugged());
    EXPECT_TRUE(adapter.portPath().isEmpty());

    QSignalSpy plugged(&adapter, &SimulatedAdapter::pluggedIn);
    QSignalSpy unplugged(&adapter, &SimulatedAdapter::unplugged);
    ASSERT_TRUE(adapter.plugIn());
    EXPECT_EQ(plugged.count(), 1);
    EXPECT_TRUE(adapter.isPlugged());
    {
        // The client lives in its own scope, so it is destroyed before unplug() runs.
        PtyClient pc(adapter.portPath());
        EXPECT_EQ(pc.ask("23 "), "23 6720\r");
        EXPECT_EQ(pc.ask("44 "), "44 0101\r");
    }
    // unplug() emits unplugged once and clears the port path again.
    adapter.unplug();
    EXPECT_EQ(unplugged.count(), 1);
    EXPECT_FALSE(adapter.isPlugged());
    EXPECT_TRUE(adapter.portPath().isEmpty());
}

TEST(SimulatedAdapter, NewLoggerWithoutDemo) {
    SimulatedAdapter adapter(SimOptions{}, [] { return t0(); });
    ASSERT_TRUE(adapter.plugIn());
    PtyClient pc(adapter.portPath());
    // Without demo the same 23 query answers 0000 where the demo logger answered 6720.
    EXPECT_EQ(pc.ask("23 "), "23 0000\r");
    // Read as two-digit hex fields, 18 0B 05 0D 07 09 are 24, 11, 5, 13, 7 and 9, the fields of
    // t0().
    EXPECT_EQ(pc.ask("02 "), "02 180B050D0709\r");
}

TEST(SimulatedAdapter, FaultsFromTheOptionsApply) {
    SimOptions options;
    options.faults.push_back(Fault::onCode(FaultKind::ErrorReply, "00"));
    SimulatedAdapter adapter(options, [] { return t0(); });
    ASSERT_TRUE(adapter.plugIn());
    PtyClient pc(adapter.portPath());
    // The expected text has two CR-ended lines, the command echoed and ERR; the next 00 gets the
    // normal reply, so here the fault acts only on the first.
    EXPECT_EQ(pc.ask("00 ", 2), "00\rERR\r");
    EXPECT_EQ(pc.ask("00 "), "00 MT710-V-3012\r");
}

class LoggerSimProgram : public ::testing::Test {
protected:
    // Kills a simulator still running and waits up to 3 s, so no process outlives its test even
    // when an assertion ended the test early.
    void TearDown() override {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(3000);
        }
    }
    QProcess process;
};

TEST_F(LoggerSimProgram, PrintsThePathAndServesTheDemo) {
    process.start(QStringLiteral(TALIX_LOGGER_SIM_PATH), {"--demo", "--paced"});
    ASSERT_TRUE(process.waitForStarted(5000));
    // The program's first line on standard output is the path of its pseudo-terminal; the read
    // waits up to 10 s for it.
    ASSERT_TRUE(process.waitForReadyRead(10000));
    const QString path = QString::fromLocal8Bit(process.readLine()).trimmed();
    ASSERT_TRUE(path.startsWith("/dev/")) << path.toStdString();
    PtyClient pc(path);
    ASSERT_TRUE(pc.isOpen());
    EXPECT_EQ(pc.ask("00 "), "00 MT710-V-3012\r");
    EXPECT_EQ(pc.ask("44 "), "44 0101\r");
}

TEST_F(LoggerSimProgram, EndsWhenItsFaultUnplugsIt) {
    // unplug:00 unplugs the logger when it receives command 00, and the program then exits by
    // itself with code 0.
    process.start(QStringLiteral(TALIX_LOGGER_SIM_PATH), {"--fault", "unplug:00"});
    ASSERT_TRUE(process.waitForStarted(5000));
    ASSERT_TRUE(process.waitForReadyRead(10000));
    PtyClient pc(QString::fromLocal8Bit(process.readLine()).trimmed());
    pc.send("00 ");
    // The program may have ended before the wait starts; waitForFinished is false then.
    EXPECT_TRUE(process.state() == QProcess::NotRunning || process.waitForFinished(5000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
}

TEST_F(LoggerSimProgram, RefusesABadFaultWithAMessage) {
    process.start(QStringLiteral(TALIX_LOGGER_SIM_PATH), {"--fault", "hush:02"});
    // An unknown fault kind makes the program end with exit code 2 and name the kind on standard
    // error.
    ASSERT_TRUE(process.waitForFinished(5000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_TRUE(process.readAllStandardError().contains("hush"));
}

} // namespace
} // namespace talix::sim::test
