// The program's start-up: the command line, one running instance per user, and
// the helpers the other windows use to place themselves.
#include "ui/main_window/display_check.h"
#include "ui/main_window/instance_messenger.h"
#include "ui/main_window/main_window_helpers.h"
#include "ui/main_window/single_instance.h"
#include "ui/main_window/start_options.h"

#include "support/qt_print_to.h"

#include <QDialog>
#include <QDir>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace talix {
namespace {

// Each case prepends the program name as element zero, like argv, so an empty argument list must
// still parse to the default options with no files. `ok` says whether options come back at all,
// and `exitNormally` marks `--help` and `--version`, which give no options yet must not count as
// an error. The cases refuse `--demo` together with `--port`, a missing, empty or repeated port,
// and an unknown option. They also show that a relative file name is resolved against the current
// folder while an absolute one stays as typed.
TEST(StartOptions, CommandLineChoosesTheAdapterSource) {
    // `files` defaults to empty, so only the one case that passes files has to list them.
    struct Case {
        QStringList arguments;
        bool ok;
        bool demo;
        QString port;
        bool exitNormally;
        QStringList files = {};
    };
    const Case cases[] = {
        {{}, true, false, {}, false},
        {{"--demo"}, true, true, {}, false},
        {{"--port", "/dev/ttyS7"}, true, false, "/dev/ttyS7", false},
        {{"--port=/tmp/pty 1"}, true, false, "/tmp/pty 1", false},
        {{"--demo", "--port", "/dev/ttyS7"}, false, false, {}, false},
        {{"--port"}, false, false, {}, false},
        {{"--port", ""}, false, false, {}, false},
        {{"--port", "a", "--port", "b"}, false, false, {}, false},
        {{"--colour"}, false, false, {}, false},
        {{"/data/a.csv", "--demo", "b.CSV"},
         true,
         true,
         {},
         false,
         {"/data/a.csv", QDir::current().filePath("b.CSV")}},
        {{"--help"}, false, false, {}, true},
        {{"--version"}, false, false, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const StartOptionsParse parse =
            parseStartOptions(QStringList{QStringLiteral("talix-control")} + c.arguments);
        ASSERT_EQ(parse.options.has_value(), c.ok) << parse.message.toStdString();
        EXPECT_EQ(parse.exitNormally, c.exitNormally);
        // Every case without options, help and version included, must still carry a message;
        // nothing else is checked for them.
        if (!c.ok) {
            EXPECT_FALSE(parse.message.isEmpty());
            continue;
        }
        EXPECT_EQ(parse.options->demo, c.demo);
        EXPECT_EQ(parse.options->port, c.port);
        EXPECT_EQ(parse.options->files, c.files);
    }
    // The help text must name both options that choose the adapter source.
    const StartOptionsParse help =
        parseStartOptions({QStringLiteral("talix-control"), QStringLiteral("--help")});
    EXPECT_TRUE(help.message.contains(QStringLiteral("--demo")));
    EXPECT_TRUE(help.message.contains(QStringLiteral("--port")));
}

// A second start reaches the running application over the socket next to the
// lock: the front, and the files it was given.
TEST(DisplayCheck, ThePlatformChosenNeedsItsDisplay) {
    // `displayAvailable` judges only from the environment it is given. With QT_QPA_PLATFORM unset,
    // either DISPLAY or WAYLAND_DISPLAY is enough. A named platform needs its own variable, and in
    // a semicolon list one available entry suffices. Offscreen needs neither variable, while
    // "xcb:nograb" with neither set is unavailable.
    const struct {
        const char* name;
        const char* platform; // QT_QPA_PLATFORM; nullptr: not set
        bool x11;
        bool wayland;
        bool available;
    } cases[] = {
        {"nothing set", nullptr, false, false, false},
        {"X11 by default", nullptr, true, false, true},
        {"Wayland by default", nullptr, false, true, true},
        {"xcb without DISPLAY", "xcb", false, true, false},
        {"xcb with DISPLAY", "xcb", true, false, true},
        {"wayland without its display", "wayland", true, false, false},
        {"a list, the second there", "wayland;xcb", true, false, true},
        {"offscreen needs nothing", "offscreen", false, false, true},
        {"options after the name", "xcb:nograb", false, false, false},
    };
    for (const auto& c : cases) {
        // A default-constructed QProcessEnvironment is empty, so the test machine's own DISPLAY
        // cannot leak into a case.
        QProcessEnvironment environment;
        if (c.platform != nullptr)
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(c.platform));
        if (c.x11) environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
        if (c.wayland) environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
        EXPECT_EQ(displayAvailable(environment), c.available) << c.name;
    }
}

// The running side listens in the folder, and the static `sendActivation` reaches it and passes
// the file list through the `activationRequested` signal. That holds both for no files and for
// names with a space or Japanese characters.
TEST(InstanceMessenger, ASecondStartAsksTheRunningOneToComeForwardAndOpenItsFiles) {
    QTemporaryDir dir;
    InstanceMessenger running(dir.path());
    ASSERT_TRUE(running.listen());
    QSignalSpy asked(&running, &InstanceMessenger::activationRequested);
    for (const QStringList& files : {QStringList{}, QStringList{"/data/a.csv", "/data/データ b.csv"}}) {
        asked.clear();
        ASSERT_TRUE(InstanceMessenger::sendActivation(dir.path(), files));
        ASSERT_TRUE(asked.wait(5000));
        // This is the first argument of the first emission, which must equal the list that was
        // sent.
        EXPECT_EQ(asked.constFirst().constFirst().toStringList(), files);
    }
    // Nobody listening: the second start learns it at once.
    QTemporaryDir empty;
    // An empty folder has no socket, so the send must fail rather than wait.
    EXPECT_FALSE(InstanceMessenger::sendActivation(empty.path(), {}));
    // A socket file left by a process that died is replaced.
    InstanceMessenger again(dir.path());
    EXPECT_TRUE(again.listen());
}

// Two objects on one folder within one process: the second is refused and reports `heldElsewhere`.
// After `release`, the second acquires the lock and no longer reports it as held elsewhere.
TEST(SingleInstance, SecondStartIsRefusedWhileTheFirstRuns) {
    QTemporaryDir dir;
    SingleInstance first(dir.path());
    SingleInstance second(dir.path());
    ASSERT_TRUE(first.tryAcquire());
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_TRUE(second.heldElsewhere());
    first.release();
    EXPECT_TRUE(second.tryAcquire());
    EXPECT_FALSE(second.heldElsewhere());
}

// A lock that cannot be made (its folder cannot exist: a file stands there) is no
// running instance: the start goes on without single-instance protection.
TEST(SingleInstance, ALockThatCannotBeMadeIsNoRunningInstance) {
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath(QStringLiteral("runtime"));
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A regular file stands where the folder should be, so acquiring fails while `heldElsewhere`
    // stays false. A caller can thus tell a lock it cannot make apart from a running instance.
    SingleInstance instance(notAFolder);
    EXPECT_FALSE(instance.tryAcquire());
    EXPECT_FALSE(instance.heldElsewhere());
}

TEST(SingleInstance, LockOfAKilledProcessDoesNotBlockTheNextStart) {
    QTemporaryDir dir;
    // The child takes the lock and kills itself with SIGKILL, so no release or destructor runs.
    // Exit codes 3 and 4 would only appear if acquiring failed or `raise` returned, and the
    // WIFSIGNALED check rejects both.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The first start holds the lock and dies without releasing it.
        SingleInstance crashed(dir.path());
        if (!crashed.tryAcquire()) _exit(3);
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The lock file is still on disk, so the successful acquire below shows that the file existing
    // alone does not block a new start.
    ASSERT_TRUE(QFile::exists(SingleInstance(dir.path()).lockFilePath()));
    SingleInstance next(dir.path());
    EXPECT_TRUE(next.tryAcquire());
}

// Locks in different folders do not interfere: both acquire at the same time.
TEST(SingleInstance, EachUserHasHisOwnLock) {
    QTemporaryDir firstUser;
    QTemporaryDir secondUser;
    SingleInstance a(firstUser.path());
    SingleInstance b(secondUser.path());
    EXPECT_TRUE(a.tryAcquire());
    EXPECT_TRUE(b.tryAcquire());
    // By default the lock lives in the user's runtime folder.
    EXPECT_TRUE(
        SingleInstance().lockFilePath().startsWith(QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"))));
}

TEST(CenterInMainWindow, CentresWindowsOnTheInnerArea) {
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(800, 600);
    main.move(100, 50);
    // The window is shown so that the area and its viewport have real sizes before centring.
    main.show();

    auto* child = area->addSubWindow(new QWidget);
    child->resize(200, 100);
    centerInMainWindow(child, &main);
    // For an MDI subwindow the position is in viewport coordinates. For example, a 600 pixel wide
    // viewport gives x = (600 - 200) / 2 = 200.
    EXPECT_EQ(child->pos(),
              QPoint((area->viewport()->width() - 200) / 2, (area->viewport()->height() - 100) / 2));

    // A dialog is placed on the screen instead: its frame's centre must lie within 2 pixels of the
    // area's centre mapped to global coordinates.
    QDialog dialog(&main);
    dialog.resize(300, 200);
    centerInMainWindow(&dialog, &main);
    const QPoint centre = area->mapToGlobal(QPoint(area->width() / 2, area->height() / 2));
    EXPECT_NEAR(dialog.frameGeometry().center().x(), centre.x(), 2);
    EXPECT_NEAR(dialog.frameGeometry().center().y(), centre.y(), 2);
}

} // namespace
} // namespace talix
