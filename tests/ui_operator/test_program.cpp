// talix-control as a program: its command line is answered without a display.
#include <QProcess>
#include <QProcessEnvironment>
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

} // namespace
