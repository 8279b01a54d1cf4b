// talix-cli as a program of its own: help, exit statuses, and --port against
// talix-logger-sim running in a process of its own, faults included.
#include "cli_test_support.h"

#include "cli/cli_result.h"

#include "support/qt_print_to.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <tuple>
#include <unistd.h>
#include <utility>

namespace talix::test {

TEST(CliProgram, HelpAndExitStatuses) {
    struct Case {
        QStringList words;
        int code;
        QString outStart; // standard output begins with this
        QString errLine;  // the one line on standard error; empty: nothing there
    };
    const Case cases[] = {
        {{"--help"}, kExitSuccess, "Usage: talix-cli COMMAND [OPTIONS]\n", {}},
        {{"status", "--help"}, kExitSuccess, "Usage: talix-cli status [--demo | --port PATH]\n", {}},
        {{"download", "--help"},
         kExitSuccess,
         "Usage: talix-cli download [--demo | --port PATH] -o FILE.csv\n",
         {}},
        {{"realtime", "--help"}, kExitSuccess, "Usage: talix-cli realtime ", {}},
        {{"hours", "--help"}, kExitSuccess, "Usage: talix-cli hours FILE.csv", {}},
        {{}, kExitUsage, {}, "talix-cli: a command is required (talix-cli --help)"},
        {{"hours", "--format"}, kExitUsage, {}, "talix-cli hours: Missing value after '--format'. (talix-cli hours --help)"},
        {{"hours", "/nonexistent/x.csv"},
         kExitFileFailure,
         {},
         "talix-cli hours: /nonexistent/x.csv: cannot be read (missing, not a regular file, or not "
         "permitted) "
         "(ファイル開けませんでした)"},
        {{"status", "--port", "/nonexistent/ttyUSB9"},
         kExitDeviceFailure,
         {},
         "talix-cli status: /nonexistent/ttyUSB9: no such serial port (通信を開始できませんでした)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words.join(' ').toStdString());
        const CliRun run = runCliProcess(c.words);
        EXPECT_EQ(run.code, c.code);
        EXPECT_TRUE(run.out.startsWith(c.outStart)) << run.out.toStdString();
        EXPECT_EQ(run.err, c.errLine.isEmpty() ? QString() : c.errLine + QLatin1Char('\n'));
    }
}

TEST(CliProgram, StatusOfTheDemoLogger) {
    const CliRun run = runCliProcess({"status", "--demo"});
    EXPECT_EQ(run.code, kExitSuccess);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("機種名          ZR-30V\n"))) << run.out.toStdString();
    EXPECT_EQ(run.err, QString());
}

// talix-cli runs the hours of a file itself and hands every other command line
// to talix-cli-full: without it, those end with the shell's "cannot run" status
// and the path it was looked for at, while help and hours still work.
TEST(CliProgram, CommandsHandedOverNeedTheFullProgram) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString lone = dir.filePath(QStringLiteral("talix-cli"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TALIX_CLI_EXE), lone));
    const auto run = [&](const QStringList& words) {
        QProcess process;
        process.start(lone, words);
        EXPECT_TRUE(process.waitForFinished(60'000));
        return std::tuple{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                          QString::fromUtf8(process.readAllStandardError())};
    };
    const auto [statusCode, statusOut, statusErr] = run({"status", "--demo"});
    EXPECT_EQ(statusCode, kExitNotRunnable);
    EXPECT_EQ(statusOut, QString());
    EXPECT_TRUE(statusErr.startsWith(QStringLiteral("talix-cli: cannot run /")) &&
                statusErr.contains(QStringLiteral("/talix-cli-full: ")) && statusErr.count('\n') == 1)
        << statusErr.toStdString();
    const auto [helpCode, helpOut, helpErr] = run({"hours", "--help"});
    EXPECT_EQ(helpCode, kExitSuccess);
    EXPECT_TRUE(helpOut.startsWith(QStringLiteral("Usage: talix-cli hours FILE.csv")))
        << helpOut.toStdString();
    const auto [fileCode, fileOut, fileErr] = run({"hours", "/nonexistent/x.csv"});
    EXPECT_EQ(fileCode, kExitFileFailure);
    EXPECT_TRUE(fileErr.startsWith(QStringLiteral("talix-cli hours: /nonexistent/x.csv: cannot be read")))
        << fileErr.toStdString();
}

// Without a simulated logger or a port the machine's USB adapters are watched;
// a machine without the logger's adapter has none.
TEST(CliProgram, NoAdapter) {
    const CliRun run = runCliProcess({"status"});
    EXPECT_EQ(run.code, kExitDeviceFailure);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("talix-cli status: no logger adapter found")))
        << run.err.toStdString();
}

// A port that another program holds is named as in use, not as a logger that
// does not answer.
TEST(CliWithLoggerSimulator, APortHeldByAnotherProgramIsInUse) {
    SimProcess sim({"--demo"});
    ASSERT_FALSE(sim.path().isEmpty());
    QSerialPort holder(sim.path());
    ASSERT_TRUE(holder.open(QIODevice::ReadWrite)) << holder.errorString().toStdString();
    const CliRun run = runCliProcess({"status", "--port", sim.path()});
    EXPECT_EQ(run.code, kExitDeviceFailure);
    EXPECT_EQ(run.err, QStringLiteral("talix-cli status: ") + sim.path() +
                           QStringLiteral(": in use by another program (通信を開始できませんでした)\n"));
    holder.close();
    const CliRun free = runCliProcess({"status", "--port", sim.path()});
    EXPECT_EQ(free.code, kExitSuccess) << free.err.toStdString();
}

TEST(CliWithLoggerSimulator, EveryCommandOnThePort) {
    QTemporaryDir folder;
    SimProcess sim({"--demo"});
    ASSERT_FALSE(sim.path().isEmpty());

    const CliRun status = runCliProcess({"status", "--port", sim.path()});
    EXPECT_EQ(status.code, kExitSuccess) << status.err.toStdString();
    EXPECT_TRUE(status.out.contains(QStringLiteral("動作状態        記録中\n"))) << status.out.toStdString();

    const QString file = folder.filePath("engine.csv");
    const CliRun download = runCliProcess({"download", "--port", sim.path(), "-o", file});
    EXPECT_EQ(download.code, kExitSuccess) << download.err.toStdString();
    EXPECT_EQ(readDataFileLines(file).size(), 11 + 30000);

    // Stopped by the download: now it takes a real-time measurement.
    const QString samples = folder.filePath("rt.csv");
    const CliRun realtime =
        runCliProcess({"realtime", "--port", sim.path(), "--interval", "1s", "--count", "2", "-o", samples});
    EXPECT_EQ(realtime.code, kExitSuccess) << realtime.err.toStdString();
    EXPECT_EQ(readDataFileLines(samples).size(), 11 + 2);

    const CliRun hours = runCliProcess({"hours", file, "--format", "csv"});
    EXPECT_EQ(hours.code, kExitSuccess);
    EXPECT_TRUE(hours.out.startsWith(QStringLiteral("date,hours,remark,cumulative\n")));
    // The newest 30000 minutes of the record: 20.8 days, touching 21 or 22 calendar days.
    const qsizetype days = hours.out.count(QLatin1Char('\n')) - 1;
    EXPECT_GE(days, 21);
    EXPECT_LE(days, 22);
}

TEST(CliWithLoggerSimulator, Faults) {
    struct Case {
        const char* name;
        QStringList simOptions;
        QStringList command; // the port and the file are added
        int code;
        QString reason;
    };
    const Case cases[] = {
        {"unplugged during the download",
         {"--demo", "--fault", "unplug:b15"},
         {"download"},
         kExitDeviceFailure,
         "(ComPortError); no file written"},
        {"the status read times out",
         {"--demo", "--fault", "silence:02,times=0"},
         {"status"},
         kExitDeviceFailure,
         "timeout: the logger stopped answering on "},
        {"nothing recorded", {}, {"download"}, kExitNothingRecorded, "(ダウンロードデータはありません)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString file = folder.filePath("x.csv");
        SimProcess sim(c.simOptions);
        ASSERT_FALSE(sim.path().isEmpty());
        QStringList words = c.command + QStringList{"--port", sim.path()};
        if (c.command.first() == QLatin1String("download")) words << "-o" << file;
        const CliRun run = runCliProcess(words);
        EXPECT_EQ(run.code, c.code);
        ASSERT_EQ(run.errLines().size(), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.reason)) << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(file));
    }
}

// talix-cli and talix-cli-full copied, in the installed layout (bin/ and
// libexec/talix-control/), under /tmp where another user can reach them: the
// build may lie in a folder only its owner may enter (/root, a home made 0700).
class CliCopyForAnotherUser {
public:
    CliCopyForAnotherUser() : m_dir(QStringLiteral("/tmp/talix-cli-other-user-XXXXXX")) {
        const QString bin = m_dir.filePath(QStringLiteral("bin"));
        const QString libexec = m_dir.filePath(QStringLiteral("libexec/talix-control"));
        constexpr auto kOpen = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                               QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        if (!m_dir.isValid() || !QDir().mkpath(bin) || !QDir().mkpath(libexec) ||
            !QFile::copy(QStringLiteral(TALIX_CLI_EXE), program()) ||
            !QFile::copy(QStringLiteral(TALIX_CLI_FULL_EXE), libexec + QStringLiteral("/talix-cli-full"))) {
            problem = QStringLiteral("cannot copy the programs to ") + m_dir.path();
            return;
        }
        for (const QString& path : {m_dir.path(), bin, m_dir.filePath(QStringLiteral("libexec")), libexec,
                                    program(), libexec + QStringLiteral("/talix-cli-full")})
            QFile::setPermissions(path, kOpen);
    }
    QString program() const { return m_dir.filePath(QStringLiteral("bin/talix-cli")); }
    QString path(const QString& relative) const { return m_dir.filePath(relative); }

    // Runs the copy as the user nobody; the exit status and standard error.
    std::pair<int, QString> runAsNobody(const QString& setpriv, const QStringList& words) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        environment.insert(QStringLiteral("HOME"), QStringLiteral("/tmp"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QStringLiteral("/tmp/talix-cli-test-nobody"));
        process.setProcessEnvironment(environment);
        process.start(setpriv,
                      QStringList{"--reuid=65534", "--regid=65534", "--clear-groups", program()} + words);
        if (!process.waitForFinished(60'000)) return {-1, QStringLiteral("did not end")};
        return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
    }

    QString problem; // empty when the copy is ready

private:
    QTemporaryDir m_dir;
};

// A user who may not open the port is told which group to join. Needs root to
// become another user; the port of the simulator belongs to root and its group.
TEST(CliWithLoggerSimulator, APortTheUserMayNotOpen) {
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (::geteuid() != 0 || setpriv.isEmpty()) GTEST_SKIP() << "needs root and setpriv";
    const CliCopyForAnotherUser copy;
    if (!copy.problem.isEmpty()) GTEST_SKIP() << copy.problem.toStdString();
    SimProcess sim({"--demo"});
    ASSERT_FALSE(sim.path().isEmpty());
    const auto [code, err] = copy.runAsNobody(setpriv, {"status", "--port", sim.path()});
    EXPECT_EQ(code, kExitDeviceFailure) << err.toStdString();
    EXPECT_TRUE(err.contains(sim.path() + QStringLiteral(": permission denied; add the user to the ")))
        << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral(" group (sudo usermod -aG "))) << err.toStdString();
}

// talix-cli that cannot reach talix-cli-full names the folder the user may not
// enter, or says the program is missing.
TEST(CliProgram, AnUnreachableFullCliIsExplained) {
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    if (::geteuid() != 0 || setpriv.isEmpty()) GTEST_SKIP() << "needs root and setpriv";
    const CliCopyForAnotherUser copy;
    if (!copy.problem.isEmpty()) GTEST_SKIP() << copy.problem.toStdString();
    const QString libexec = copy.path(QStringLiteral("libexec"));
    const QString full = copy.path(QStringLiteral("libexec/talix-control/talix-cli-full"));
    ASSERT_TRUE(QFile::setPermissions(libexec, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    auto [code, err] = copy.runAsNobody(setpriv, {"status", "--demo"});
    EXPECT_EQ(code, kExitNotRunnable);
    EXPECT_EQ(err, QStringLiteral("talix-cli: cannot run ") + full +
                       QStringLiteral(": this user may not enter the folder ") + libexec +
                       QStringLiteral(" (Permission denied)\n"));

    ASSERT_TRUE(QFile::setPermissions(libexec, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                   QFile::ReadOther | QFile::ExeOther));
    ASSERT_TRUE(QFile::remove(full));
    std::tie(code, err) = copy.runAsNobody(setpriv, {"status", "--demo"});
    EXPECT_EQ(code, kExitNotRunnable);
    EXPECT_EQ(err, QStringLiteral("talix-cli: cannot run ") + full +
                       QStringLiteral(": No such file or directory\n"));
}

} // namespace talix::test
