// The settings store: defaults, round trips, addressing, no caching, damaged files.
#include "core/settings_store.h"

#include "support/file_size_limit.h"
#include "support/private_settings_home.h"
#include "support/qt_print_to.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace talix {
namespace {

// Used both as the application name and as a section name. The file path is expected to end in
// "<app>/<app>.ini".
const QString kApp = QStringLiteral("TALIX Control");

// Collects the warnings emitted while it lives.
class WarningCatcher {
public:
    // Becomes the current catcher and installs the static handler, keeping the previous handler
    // for the destructor to restore. m_current is a single static pointer, so only the most
    // recently created catcher receives messages.
    WarningCatcher() {
        m_current = this;
        m_previous = qInstallMessageHandler(&handle);
    }
    // Puts the previous handler back before clearing the pointer, so no message reaches handle()
    // after this object is gone.
    ~WarningCatcher() {
        qInstallMessageHandler(m_previous);
        m_current = nullptr;
    }
    const QStringList& warnings() const { return m_warnings; }

private:
    // Only warnings are recorded. Other message types are dropped rather than passed to the
    // previous handler.
    static void handle(QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtWarningMsg && m_current) m_current->m_warnings.append(message);
    }
    static inline WarningCatcher* m_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_warnings;
};

// Fixture on top of PrivateSettingsHome, whose homePath() the settings file is expected to live
// under. It adds file helpers that bypass the store.
class SettingsStore : public PrivateSettingsHome {
protected:
    // Creates the folder and writes the bytes exactly. A failed ASSERT here returns from this
    // helper only, not from the calling test.
    static void writeFile(const QString& path, const QByteArray& bytes) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // Gives an empty array when the file cannot be opened, the same as for an empty file.
    static QByteArray readFile(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QStringList damagedCopies(const QString& path) {
        const QFileInfo info(path);
        return info.dir().entryList({info.fileName() + QStringLiteral(".damaged-*")}, QDir::Files,
                                    QDir::Name);
    }
};

TEST_F(SettingsStore, FileLivesInThePrivateConfigurationFolder) {
    const QString path = settingsFilePath(kApp);
    EXPECT_TRUE(path.startsWith(homePath() + QLatin1Char('/'))) << path.toStdString();
    EXPECT_TRUE(path.endsWith(QStringLiteral("/TALIX Control/TALIX Control.ini"))) << path.toStdString();
}

TEST_F(SettingsStore, MissingEntriesGiveTheDefault) {
    // Reading a missing entry gives the caller's default and must not create the file.
    EXPECT_EQ(setting(kApp, kApp, QStringLiteral("TempMode"), QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(settingsFilePath(kApp))) << "reading must not create the file";
    saveSetting(kApp, kApp, QStringLiteral("DispMode"), QStringLiteral("-1"));
    // A key saved in one section is not seen from another section or another application, each of
    // which gets its default.
    EXPECT_EQ(setting(kApp, kApp, QStringLiteral("TempMode"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(setting(kApp, QStringLiteral("MainForm"), QStringLiteral("DispMode"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(setting(QStringLiteral("Other App"), kApp, QStringLiteral("DispMode"), QStringLiteral("d")),
              QStringLiteral("d"));
}

TEST_F(SettingsStore, TextsComeBackAsTheyWereSaved) {
    // Texts that INI syntax treats as special: separators, quotes, backslashes, brackets, a
    // leading '#', line breaks and the "@Variant(" prefix. Each must come back unchanged.
    const QString texts[] = {
        QStringLiteral("0"),
        QStringLiteral("-1"),
        QString(),
        QStringLiteral(" lead"),
        QStringLiteral("trail "),
        QStringLiteral("a,b"),
        QStringLiteral("a;b"),
        QStringLiteral("a=b"),
        QStringLiteral("\"quoted\""),
        QStringLiteral("C:\\data\\x"),
        QStringLiteral("/home/u/データ"),
        QStringLiteral("変更済み U 20 → 100"),
        QStringLiteral("@Variant(0)"),
        QStringLiteral("True"),
        QStringLiteral("line\r\nbreak"),
        QStringLiteral("[section]"),
        QStringLiteral("#not a comment"),
    };
    // The same key is overwritten each time, so each read checks only the latest save.
    for (const QString& text : texts) {
        saveSetting(kApp, QStringLiteral("DataForm"), QStringLiteral("Text"), text);
        EXPECT_EQ(
            setting(kApp, QStringLiteral("DataForm"), QStringLiteral("Text"), QStringLiteral("default")),
            text)
            << text.toStdString();
    }
}

TEST_F(SettingsStore, EveryAddressHasItsOwnValue) {
    // Section names that differ only by a suffix such as _M or _S must not share values.
    const struct {
        QString section;
        QString key;
        QString value;
    } entries[] = {
        {kApp, QStringLiteral("DispMode"), QStringLiteral("-1")},
        {kApp, QStringLiteral("DirPath"), QStringLiteral("/tmp/データ")},
        {QStringLiteral("MainForm"), QStringLiteral("SizeW"), QStringLiteral("14400")},
        {QStringLiteral("DataForm"), QStringLiteral("SizeW"), QStringLiteral("9000")},
        {QStringLiteral("Japanese VoltageVolt_015"), QStringLiteral("Enabled"), QStringLiteral("True")},
        {QStringLiteral("Japanese VoltageVolt_015_M"), QStringLiteral("Top"), QStringLiteral("30")},
        {QStringLiteral("Japanese VoltageVolt_015_S"), QStringLiteral("Top"), QStringLiteral("100")},
        {QStringLiteral("Japanese CurrentMilliAmpere_015_S"), QStringLiteral("Unit"), QStringLiteral("%")},
    };
    for (const auto& e : entries)
        saveSetting(kApp, e.section, e.key, e.value);
    for (const auto& e : entries)
        EXPECT_EQ(setting(kApp, e.section, e.key, QString()), e.value)
            << e.section.toStdString() << '/' << e.key.toStdString();
    // Overwriting one SizeW must leave the same key in another section untouched.
    saveSetting(kApp, QStringLiteral("MainForm"), QStringLiteral("SizeW"), QStringLiteral("7200"));
    EXPECT_EQ(setting(kApp, QStringLiteral("MainForm"), QStringLiteral("SizeW"), QString()),
              QStringLiteral("7200"));
    EXPECT_EQ(setting(kApp, QStringLiteral("DataForm"), QStringLiteral("SizeW"), QString()),
              QStringLiteral("9000"));
}

// The store keeps no cache. The file is rewritten behind its back, and the next read reflects it,
// including a key that has disappeared and falls back to its default.
TEST_F(SettingsStore, ValuesPlacedInTheFileFromOutsideAreReadAtTheNextRead) {
    const QString path = settingsFilePath(kApp);
    writeFile(path, "[TALIX Control]\nTempMode=1\n\n[Japanese VoltageVolt_015]\nEnabled=1\n"
                    "[Japanese VoltageVolt_015_S]\nName=\xE5\x9C\xA7\xE5\x8A\x9B\nTop=1,5\n");
    EXPECT_EQ(setting(kApp, kApp, QStringLiteral("TempMode"), QStringLiteral("0")), QStringLiteral("1"));
    EXPECT_EQ(setting(kApp, QStringLiteral("Japanese VoltageVolt_015"), QStringLiteral("Enabled"), QString()),
              QStringLiteral("1"));
    EXPECT_EQ(setting(kApp, QStringLiteral("Japanese VoltageVolt_015_S"), QStringLiteral("Name"), QString()),
              QStringLiteral("圧力"));
    // An unquoted comma makes the INI reader see a list; the text comes back joined.
    EXPECT_EQ(setting(kApp, QStringLiteral("Japanese VoltageVolt_015_S"), QStringLiteral("Top"), QString()),
              QStringLiteral("1,5"));

    writeFile(path, "[TALIX Control]\nTempMode=0\nDispMode=-1\n");
    EXPECT_EQ(setting(kApp, kApp, QStringLiteral("TempMode"), QStringLiteral("x")), QStringLiteral("0"));
    EXPECT_EQ(setting(kApp, kApp, QStringLiteral("DispMode"), QStringLiteral("x")), QStringLiteral("-1"));
    EXPECT_EQ(setting(kApp, QStringLiteral("Japanese VoltageVolt_015"), QStringLiteral("Enabled"),
                      QStringLiteral("gone")),
              QStringLiteral("gone"));
}

struct DamagedFile {
    const char* what;
    QByteArray bytes;
};

// Runs the same damaged-file flow for each entry of kDamagedFiles.
class DamagedSettingsFile : public SettingsStore, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(DamagedSettingsFile, IsSetAsideWithAWarningAndDefaultsApply) {
    const QString path = settingsFilePath(kApp);
    writeFile(path, GetParam().bytes);
    // Empties the set-aside record first, so only this case's entry is counted below.
    takeSetAsideSettingsFiles(); // none from earlier cases

    WarningCatcher catcher;
    // The first read of a damaged file gives the default. It moves the file to exactly one
    // .damaged- copy, records that once for takeSetAsideSettingsFiles, and warns once with both
    // paths.
    EXPECT_EQ(setting(kApp, kApp, QStringLiteral("TempMode"), QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(path));
    const QStringList copies = damagedCopies(path);
    ASSERT_EQ(copies.size(), 1);
    const QString copy = QFileInfo(path).dir().filePath(copies.front());
    // Kept for the application to tell the user, once.
    const std::vector<SetAsideSettingsFile> setAside = takeSetAsideSettingsFiles();
    ASSERT_EQ(setAside.size(), 1u);
    EXPECT_EQ(setAside.front().path, path);
    EXPECT_EQ(setAside.front().keptAs, copy);
    // Taking the record empties it, so the application is told only once.
    EXPECT_TRUE(takeSetAsideSettingsFiles().empty());
    EXPECT_EQ(readFile(copy), GetParam().bytes) << "the damaged file is kept as it was";
    ASSERT_EQ(catcher.warnings().size(), 1);
    EXPECT_TRUE(catcher.warnings().front().contains(path));
    EXPECT_TRUE(catcher.warnings().front().contains(copy));

    // A save starts a fresh file that holds only what was saved since.
    saveSetting(kApp, kApp, QStringLiteral("DispMode"), QStringLiteral("-1"));
    EXPECT_EQ(setting(kApp, kApp, QStringLiteral("DispMode"), QStringLiteral("0")), QStringLiteral("-1"));
    EXPECT_EQ(setting(kApp, kApp, QStringLiteral("TempMode"), QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_EQ(catcher.warnings().size(), 1) << "the fresh file is sound";
    EXPECT_EQ(damagedCopies(path).size(), 1);
}

// The bytes of a literal, embedded NULs included.
template <std::size_t N> QByteArray bytes(const char (&text)[N]) {
    return QByteArray(text, N - 1);
}

const DamagedFile kDamagedFiles[] = {
    {"leading NUL bytes", bytes("\0\0\0\0[TALIX Control]\nTempMode=1\n")},
    {"binary garbage", bytes("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR\xff\xd8")},
    // Shift-JIS text where UTF-8 belongs.
    {"invalid UTF-8", bytes("[TALIX Control]\nTempMode=1\nDirPath=C:\\\x83\x66\x81\x5B\x83\x5E\n")},
    {"no closing bracket", bytes("[TALIX Control\nTempMode=1\n")},
};

// The name generator turns spaces into underscores and drops hyphens, so "invalid UTF-8" becomes
// "invalid_UTF8", since parameter names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedSettingsFile, ::testing::ValuesIn(kDamagedFiles),
    [](const ::testing::TestParamInfo<DamagedFile>& info) {
        QString name = QString::fromLatin1(info.param.what);
        name.replace(QLatin1Char(' '), QLatin1Char('_')).replace(QLatin1Char('-'), QString());
        return name.toStdString();
    });

// A save over a damaged file also sets it aside first, then writes only the new entry.
TEST_F(SettingsStore, SavingOverADamagedFileStartsAFreshOne) {
    const QString path = settingsFilePath(kApp);
    writeFile(path, bytes("\0\0garbage"));
    WarningCatcher catcher;
    saveSetting(kApp, kApp, QStringLiteral("DispMode"), QStringLiteral("-1"));
    EXPECT_EQ(damagedCopies(path).size(), 1);
    EXPECT_EQ(setting(kApp, kApp, QStringLiteral("DispMode"), QStringLiteral("0")), QStringLiteral("-1"));
    EXPECT_EQ(catcher.warnings().size(), 1);
}

TEST_F(SettingsStore, RepeatedDamageKeepsEveryCopy) {
    const QString path = settingsFilePath(kApp);
    WarningCatcher catcher;
    for (int i = 0; i < 3; ++i) {
        // Appending the loop number makes each damaged file different. Three rounds must leave
        // three separate copies and three warnings.
        writeFile(path, bytes("\0damage") + QByteArray::number(i));
        EXPECT_EQ(setting(kApp, kApp, QStringLiteral("DispMode"), QStringLiteral("0")), QStringLiteral("0"));
    }
    EXPECT_EQ(damagedCopies(path).size(), 3);
    EXPECT_EQ(catcher.warnings().size(), 3);
}

// Whatever stands at the settings path, reads give the defaults at once: a pipe
// or a device is never opened, a file too large for a settings file is set aside
// unread, and each case warns once a run however often settings are read.
TEST_F(SettingsStore, OnlyARegularFileOfSaneSizeIsRead) {
    const QString path = settingsFilePath(kApp);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    const struct {
        const char* name;
        std::function<bool()> make;
        bool setAside; // a regular file: moved away; anything else: left where it is
    } cases[] = {
        {"a named pipe", [&] { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }, false},
        {"a link to /dev/zero", [&] { return QFile::link(QStringLiteral("/dev/zero"), path); }, false},
        {"a folder", [&] { return QDir().mkpath(path); }, false},
        {"a 2 MB file",
         [&] {
             // 2 << 20 is 2,097,152 spaces after a valid header, so the file is over 2 MB while
             // still well-formed.
             writeFile(path, "[TALIX Control]\nTempMode=1\n" + QByteArray(2 << 20, ' '));
             return true;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.make());
        WarningCatcher catcher;
        QElapsedTimer timer;
        timer.start();
        // Five reads must finish within a second. A read that blocked on the pipe or kept reading
        // /dev/zero would exceed that.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(setting(kApp, kApp, QStringLiteral("TempMode"), QStringLiteral("0")),
                      QStringLiteral("0"));
        EXPECT_LT(timer.elapsed(), 1000);
        // One warning for all five reads, not one per read.
        EXPECT_EQ(catcher.warnings().size(), 1);
        EXPECT_EQ(damagedCopies(path).size(), c.setAside ? 1u : 0u);
        // QFileInfo::exists follows the link to /dev/zero, while isSymLink sees the link itself.
        // Anything that is not a regular file must stay where it is.
        EXPECT_EQ(QFileInfo::exists(path) || QFileInfo(path).isSymLink(), !c.setAside);
        // Clean up for the next case.
        QDir(path).removeRecursively();
        QFile::remove(path);
        for (const QString& copy : damagedCopies(path))
            QFile::remove(QFileInfo(path).dir().filePath(copy));
    }
}

// A damaged file that cannot be moved (its folder is read-only) warns once, not
// at every read.
TEST_F(SettingsStore, ADamagedFileThatCannotBeMovedWarnsOnce) {
    const QString path = settingsFilePath(kApp);
    writeFile(path, bytes("\0\0stuck"));
    const QString folder = QFileInfo(path).absolutePath();
    // Leaving the folder only readable and searchable stops the damaged file from being renamed
    // into a copy.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    WarningCatcher catcher;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(setting(kApp, kApp, QStringLiteral("TempMode"), QStringLiteral("0")), QStringLiteral("0"));
    // Restores write permission so the folder can be cleaned up afterwards.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (QFile::exists(path) && damagedCopies(path).isEmpty()) { // root may move it anyway
        EXPECT_EQ(catcher.warnings().size(), 1);
    }
}

// A zero-byte file gives defaults, is not set aside, and causes no warning.
TEST_F(SettingsStore, AnEmptyFileIsNotDamage) {
    const QString path = settingsFilePath(kApp);
    writeFile(path, QByteArray());
    WarningCatcher catcher;
    EXPECT_EQ(setting(kApp, kApp, QStringLiteral("DispMode"), QStringLiteral("0")), QStringLiteral("0"));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_TRUE(catcher.warnings().isEmpty());
}

// A full disk: the setting is not saved, the file keeps every setting it had,
// and the failure is not passed over in silence.
TEST_F(SettingsStore, AFullDiskKeepsTheFileAsItWas) {
    // Saves first, so there is a non-empty file to compare against.
    saveSetting(kApp, kApp, QStringLiteral("DirPath"), QStringLiteral("/home/user/data"));
    const QString path = settingsFilePath(kApp);
    const QByteArray before = readFile(path);
    ASSERT_FALSE(before.isEmpty());
    WarningCatcher catcher;
    {
        // Constructed with the current file size as its limit, and active only inside these
        // braces. A file that also holds the new Language entry is larger than that.
        const test::FileSizeLimit fullDisk(static_cast<rlim_t>(before.size()));
        saveSetting(kApp, kApp, QStringLiteral("Language"), QStringLiteral("en"));
    }
    // After the failed save the file holds its old bytes, the failure has produced exactly one
    // warning, and the folder holds no file but the settings file.
    EXPECT_EQ(readFile(path), before);
    EXPECT_EQ(catcher.warnings().size(), 1);
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files),
              QStringList{QFileInfo(path).fileName()});
}

} // namespace
} // namespace talix
