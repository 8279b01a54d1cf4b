// talix-control as a program: its command line is answered without a display.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ControlProgram, HelpVersionAndABadOptionNeedNoDisplay) {
    const struct {
        const char* option;
        int code;
        const char* out; // standard output starts with it
        const char* err; // standard error holds it
    } cases[] = {
        {"--help", 0, "Usage: ", ""},
        {"--version", 0, "TALIX Control v", ""},
        {"--no-such-option", 2, "", "no-such-option"},
    };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM")); // a display would be needed without it
    for (const auto& c : cases) {
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(TALIX_CONTROL_EXE), {QString::fromLatin1(c.option)});
        ASSERT_TRUE(program.waitForFinished(20'000)) << c.option;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << c.option;
        EXPECT_EQ(program.exitCode(), c.code) << c.option;
        EXPECT_TRUE(program.readAllStandardOutput().startsWith(c.out)) << c.option;
        EXPECT_TRUE(program.readAllStandardError().contains(c.err)) << c.option;
    }
}

// Without a display the program says so and where to turn, instead of the
// toolkit's abort.
TEST(ControlProgram, WithoutADisplaySaysSoAndEnds) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QTemporaryDir home;
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TALIX_CONTROL_EXE), {QStringLiteral("--demo")});
    ASSERT_TRUE(program.waitForFinished(20'000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    const QByteArray err = program.readAllStandardError();
    EXPECT_TRUE(err.contains("no display found")) << err.toStdString();
    EXPECT_TRUE(err.contains("talix-cli works without one")) << err.toStdString();
}

// A second start finds the first through the socket next to its lock, asks it to
// come forward and ends with 0; the first goes on running.
TEST(ControlProgram, ASecondStartHandsOverToTheRunningOneAndEnds) {
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    QFile::setPermissions(runtime.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), runtime.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), runtime.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(QStringLiteral(TALIX_CONTROL_EXE), {});
    ASSERT_TRUE(first.waitForStarted(10'000));
    const QString socket = runtime.filePath(QStringLiteral("talix-control.socket"));
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(socket) && waited.elapsed() < 20'000)
        first.waitForFinished(50); // returns after 50 ms while the first runs
    ASSERT_TRUE(QFile::exists(socket));

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(TALIX_CONTROL_EXE), {});
    ASSERT_TRUE(second.waitForFinished(20'000));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    if (!first.waitForFinished(10'000)) first.kill();
}

} // namespace
