// Shared main for the test executables: a Qt application object, a private
// configuration folder (tests never read or write the user's own settings), a
// Japanese message locale, then GoogleTest.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef TALIX_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
    QTemporaryDir configHome;
    if (!configHome.isValid()) return 2;
    // A private home: settings, runtime files, data files and caches of the test stay in it.
    qputenv("HOME", configHome.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (configHome.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", configHome.path().toUtf8());
    qputenv("XDG_DATA_HOME", (configHome.path() + QStringLiteral("/data")).toUtf8());
    qunsetenv("XDG_CONFIG_DIRS");
    // The interface's wording follows the locale: tests read the Japanese one unless they
    // choose otherwise, whatever the machine's locale (the programs they start inherit it).
    qunsetenv("LC_ALL");
    qputenv("LC_MESSAGES", "ja_JP.UTF-8");
    TestApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
