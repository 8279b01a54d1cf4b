// talix-cli archive on a SQLite archive in a temporary folder, and download
// --archive against the simulated logger.
#include "cli_device_fixture.h"
#include "cli_test_support.h"

#include "archive/voltage_files.h"
#include "support/file_size_limit.h"
#include "support/postgres_server.h"
#include "cli/cli_result.h"
#include "core/day_time.h"
#include "sim/simulated_adapter.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace talix::test {
namespace {

const double kJune1 = makeDayNumber(2024, 6, 1);

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A folder of data files, by name: a.csv of logger A1 over 1 and 2 June,
// b.csv that is no data file, c.csv of logger B2 on 3 June, d.csv the same
// bytes as a.csv. The loggers run from 08:00 to 12:00 each day.
class CliArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(m_folder.path()).mkdir(QStringLiteral("files")));
        const QByteArray a = voltageFile(kJune1, kJune1 + 2 - 1.0 / 1440, morningShift, QStringLiteral("A1"));
        ASSERT_FALSE(a.isEmpty());
        writeBytes(file("a.csv"), a);
        writeBytes(file("b.csv"), "not a data file\r\n");
        writeBytes(file("c.csv"),
                   voltageFile(kJune1 + 2, kJune1 + 3 - 1.0 / 1440, morningShift, QStringLiteral("B2")));
        writeBytes(file("d.csv"), a);
    }

    QString file(const QString& name) const { return m_folder.filePath(QStringLiteral("files/") + name); }
    QString folder() const { return m_folder.filePath(QStringLiteral("files")); }
    QString path(const QString& name) const { return m_folder.filePath(name); }
    QString archivePath() const { return m_folder.filePath(QStringLiteral("archive.sqlite")); }

    // talix-cli archive ACTION words... --archive on the test's archive.
    CliRun archive(const QStringList& words) const {
        return runCli(QStringList{QStringLiteral("archive")} + words +
                      QStringList{QStringLiteral("--archive"), archivePath()});
    }

    void importFolder() {
        const CliRun run = archive({QStringLiteral("import"), folder()});
        ASSERT_EQ(run.code, kExitFileFailure) << run.err.toStdString();
    }

private:
    QTemporaryDir m_folder;
};

TEST_F(CliArchiveTest, ImportFilesEachFileAndGoesOnAfterOneItCannotRead) {
    const CliRun run = archive({QStringLiteral("import"), folder()});
    EXPECT_EQ(run.code, kExitFileFailure);
    EXPECT_EQ(run.out, file("a.csv") + QStringLiteral(": filed as id 1\n") + file("c.csv") +
                           QStringLiteral(": filed as id 2\n") + file("d.csv") +
                           QStringLiteral(": already kept: id 1\n"));
    const QStringList errors = run.errLines();
    ASSERT_EQ(errors.size(), 2) << run.err.toStdString();
    EXPECT_TRUE(errors[0].startsWith(file("b.csv") + QStringLiteral(" is not a readable data file")))
        << errors[0].toStdString();
    EXPECT_EQ(errors[1], QStringLiteral("talix-cli archive: 1 of 4 files were not filed"));

    // Named one by one, a file and a missing one; nothing new to file.
    const CliRun again = archive({QStringLiteral("import"), file("c.csv"), path("none.csv")});
    EXPECT_EQ(again.code, kExitFileFailure);
    EXPECT_EQ(again.out, file("c.csv") + QStringLiteral(": already kept: id 2\n"));
    EXPECT_TRUE(again.err.startsWith(path("none.csv") + QStringLiteral(": could not be read")))
        << again.err.toStdString();

    const CliRun clean = archive({QStringLiteral("import"), file("a.csv")});
    EXPECT_EQ(clean.code, kExitSuccess);
    EXPECT_EQ(clean.err, QString());
}

TEST_F(CliArchiveTest, ListInEachFormat) {
    importFolder();
    const QString a = QDir::cleanPath(file("a.csv"));
    const QString c = QDir::cleanPath(file("c.csv"));

    const CliRun csv = archive({QStringLiteral("list"), QStringLiteral("--format"), QStringLiteral("csv")});
    EXPECT_EQ(csv.code, kExitSuccess) << csv.err.toStdString();
    EXPECT_EQ(csv.out,
              QStringLiteral("id,machines,logger,first_record,last_record,points,hours,source,source_path\n"
                             "1,,A1,2024-06-01 00:00:00,2024-06-02 23:59:00,2880,8.0,import,%1\n"
                             "2,,B2,2024-06-03 00:00:00,2024-06-03 23:59:00,1440,4.0,import,%2\n")
                  .arg(a, c));

    const CliRun text = archive({QStringLiteral("list")});
    EXPECT_EQ(text.code, kExitSuccess);
    const QStringList lines = text.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << text.out.toStdString();
    EXPECT_TRUE(
        lines[0].startsWith(QStringLiteral("id  machines  logger  first_record         last_record   ")))
        << lines[0].toStdString();
    EXPECT_TRUE(
        lines[1].startsWith(QStringLiteral(" 1            A1      2024-06-01 00:00:00  2024-06-02 23:59:00")))
        << lines[1].toStdString();
    EXPECT_TRUE(lines[2].endsWith(QStringLiteral("1440    4.0  import  ") + c)) << lines[2].toStdString();

    const CliRun json = archive({QStringLiteral("list"), QStringLiteral("--format"), QStringLiteral("json")});
    EXPECT_EQ(json.code, kExitSuccess);
    const QJsonArray rows = QJsonDocument::fromJson(json.out.toUtf8()).array();
    ASSERT_EQ(rows.size(), 2) << json.out.toStdString();
    const QJsonObject first = rows[0].toObject();
    EXPECT_EQ(first[QStringLiteral("id")].toInteger(), 1);
    EXPECT_EQ(first[QStringLiteral("logger")].toString(), QStringLiteral("A1"));
    EXPECT_EQ(first[QStringLiteral("machines")].toArray(), QJsonArray());
    EXPECT_EQ(first[QStringLiteral("first_record")].toString(), QStringLiteral("2024-06-01 00:00:00"));
    EXPECT_EQ(first[QStringLiteral("last_record")].toString(), QStringLiteral("2024-06-02 23:59:00"));
    EXPECT_EQ(first[QStringLiteral("points")].toInteger(), 2880);
    EXPECT_DOUBLE_EQ(first[QStringLiteral("hours")].toDouble(), 8.0);
    EXPECT_EQ(first[QStringLiteral("source")].toString(), QStringLiteral("import"));
    EXPECT_EQ(first[QStringLiteral("source_path")].toString(), a);
}

TEST_F(CliArchiveTest, ExportWritesTheExactBytesOrLeavesTheOldFile) {
    importFolder();
    const QString out = path("out.csv");
    const CliRun run = archive({QStringLiteral("export"), QStringLiteral("2"), QStringLiteral("-o"), out});
    EXPECT_EQ(run.code, kExitSuccess) << run.err.toStdString();
    EXPECT_EQ(readBytes(out), readBytes(file("c.csv")));

    {
        // A disk that fills up before the last bytes of a.csv: the old file stays whole.
        FileSizeLimit limit(static_cast<rlim_t>(readBytes(file("a.csv")).size() - 1000));
        const CliRun full =
            archive({QStringLiteral("export"), QStringLiteral("1"), QStringLiteral("-o"), out});
        EXPECT_EQ(full.code, kExitFileFailure);
        EXPECT_TRUE(full.err.contains(QStringLiteral("an existing file is unchanged")))
            << full.err.toStdString();
    }
    EXPECT_EQ(readBytes(out), readBytes(file("c.csv")));

    const CliRun missing =
        archive({QStringLiteral("export"), QStringLiteral("9"), QStringLiteral("-o"), out});
    EXPECT_EQ(missing.code, kExitArchiveFailure);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("no download 9"))) << missing.err.toStdString();
}

TEST_F(CliArchiveTest, AssignedLoggersListByMachine) {
    importFolder();
    const CliRun assign = archive({QStringLiteral("assign"), QStringLiteral("B2"), QStringLiteral("Digger"),
                                   QStringLiteral("--from"), QStringLiteral("2024/06/01")});
    EXPECT_EQ(assign.code, kExitSuccess) << assign.err.toStdString();
    EXPECT_EQ(assign.out, QStringLiteral("logger B2 on machine Digger from 2024/06/01\n"));

    // Import with --machine puts each file's logger on the machine, added here.
    const QString e = path("e.csv");
    writeBytes(e, voltageFile(kJune1 + 5, kJune1 + 6 - 1.0 / 1440, morningShift, QStringLiteral("C3")));
    const CliRun import =
        archive({QStringLiteral("import"), e, QStringLiteral("--machine"), QStringLiteral("Crane")});
    EXPECT_EQ(import.code, kExitSuccess) << import.err.toStdString();

    struct Case {
        const char* machine;
        QString ids; // the list's first column
    };
    const Case cases[] = {{"Digger", QStringLiteral("2")}, {"Crane", QStringLiteral("3")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.machine);
        const CliRun run =
            archive({QStringLiteral("list"), QStringLiteral("--machine"), QLatin1String(c.machine),
                     QStringLiteral("--format"), QStringLiteral("csv")});
        EXPECT_EQ(run.code, kExitSuccess) << run.err.toStdString();
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2) << run.out.toStdString();
        EXPECT_TRUE(
            lines[1].startsWith(c.ids + QLatin1Char(',') + QLatin1String(c.machine) + QLatin1Char(',')))
            << lines[1].toStdString();
    }

    const CliRun machines =
        archive({QStringLiteral("machines"), QStringLiteral("--format"), QStringLiteral("csv")});
    EXPECT_EQ(machines.code, kExitSuccess);
    EXPECT_EQ(machines.out.toStdString(), QStringLiteral("id,name,threshold,available_hours,note\n"
                                                         "2,Crane,,8,\n"
                                                         "1,Digger,,8,\n")
                                              .toStdString());
    const CliRun unknown =
        archive({QStringLiteral("list"), QStringLiteral("--machine"), QStringLiteral("Nobody")});
    EXPECT_EQ(unknown.code, kExitArchiveFailure);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("no machine \"Nobody\""))) << unknown.err.toStdString();
}

TEST_F(CliArchiveTest, CheckTellsTheDamagedFiles) {
    importFolder();
    const CliRun sound = archive({QStringLiteral("check")});
    EXPECT_EQ(sound.code, kExitSuccess) << sound.err.toStdString();
    EXPECT_EQ(sound.out, QStringLiteral("no problems found in ") + archivePath() + QLatin1Char('\n'));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage"));
        db.setDatabaseName(archivePath());
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(
            query.exec(QStringLiteral("UPDATE downloads SET content_size = content_size + 1 WHERE id = 2")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("damage"));
    const CliRun damaged = archive({QStringLiteral("check")});
    EXPECT_EQ(damaged.code, kExitArchiveFailure);
    EXPECT_FALSE(damaged.out.isEmpty());
    EXPECT_TRUE(damaged.err.contains(QStringLiteral("1 problems found"))) << damaged.err.toStdString();
}

TEST_F(CliArchiveTest, BadCommandLines) {
    struct Case {
        const char* name;
        QStringList words;
        int code;
        QString part; // of the reason
    };
    const Case cases[] = {
        {"no action", {}, kExitUsage, QStringLiteral("an action is required")},
        {"unknown action", {"sort"}, kExitUsage, QStringLiteral("unknown action \"sort\"")},
        {"import without files", {"import"}, kExitUsage, QStringLiteral("a data file FILE.csv or a folder")},
        {"export without -o", {"export", "1"}, kExitUsage, QStringLiteral("-o FILE.csv is required")},
        {"export of no id", {"export", "x", "-o", "a.csv"}, kExitUsage, QStringLiteral("whole number")},
        {"assign without --from", {"assign", "A1", "M"}, kExitUsage, QStringLiteral("--from YYYY/MM/DD")},
        {"assign on no day",
         {"assign", "A1", "M", "--from", "2024/13/01"},
         kExitUsage,
         QStringLiteral("the day is YYYY/MM/DD")},
        {"list in no format", {"list", "--format", "xml"}, kExitUsage, QStringLiteral("text, csv or json")},
        {"an option of another action", {"check", "--machine", "M"}, kExitUsage, QStringLiteral("machine")},
        {"a password in the URL",
         {"list", "--archive", "postgresql://u:secret@localhost/db"},
         kExitUsage,
         QStringLiteral("password")},
        {"an archive that cannot be made",
         {"list", "--archive", "/proc/no/archive.sqlite"},
         kExitArchiveFailure,
         QStringLiteral("/proc/no")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = runCli(QStringList{QStringLiteral("archive")} + c.words);
        EXPECT_EQ(run.code, c.code);
        ASSERT_EQ(run.errLines().size(), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.part)) << run.err.toStdString();
    }
}

TEST_F(CliArchiveTest, ImportListAndExportOnPostgres) {
    PostgresServer server;
    QString reason;
    ASSERT_TRUE(server.start(&reason)) << reason.toStdString();
    ASSERT_TRUE(server.createDatabase(QStringLiteral("cli"), &reason)) << reason.toStdString();
    const QString url = server.url(QStringLiteral("cli"));

    const CliRun import = runCli({"archive", "import", file("a.csv"), file("c.csv"), "--archive", url});
    EXPECT_EQ(import.code, kExitSuccess) << import.err.toStdString();
    EXPECT_EQ(import.out, file("a.csv") + QStringLiteral(": filed as id 1\n") + file("c.csv") +
                              QStringLiteral(": filed as id 2\n"));
    const CliRun list = runCli({"archive", "list", "--format", "csv", "--archive", url});
    EXPECT_EQ(list.code, kExitSuccess) << list.err.toStdString();
    EXPECT_TRUE(
        list.out.contains(QStringLiteral("\n2,,B2,2024-06-03 00:00:00,2024-06-03 23:59:00,1440,4.0,import,")))
        << list.out.toStdString();
    const CliRun out = runCli({"archive", "export", "1", "-o", path("back.csv"), "--archive", url});
    EXPECT_EQ(out.code, kExitSuccess) << out.err.toStdString();
    EXPECT_EQ(readBytes(path("back.csv")), readBytes(file("a.csv")));
}

TEST_F(CliDeviceTest, DownloadFilesTheDataFileIntoTheArchive) {
    sim::SimulatedAdapter& logger = startLogger(true);
    const QString archive = path("archive.sqlite");
    const QString file = path("engine.csv");
    const CliRun run = runDemo({"download", "--demo", "--archive", archive, "-o", file});
    EXPECT_EQ(run.code, kExitSuccess) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(file + QStringLiteral(": filed as id 1 in ") + archive))
        << run.err.toStdString();
    EXPECT_TRUE(logger.engine().state().downloaded);

    const CliRun out = runCli({"archive", "export", "1", "-o", path("back.csv"), "--archive", archive});
    EXPECT_EQ(out.code, kExitSuccess) << out.err.toStdString();
    EXPECT_EQ(readBytes(path("back.csv")), readBytes(file));
    const CliRun list = runCli({"archive", "list", "--format", "csv", "--archive", archive});
    EXPECT_TRUE(list.out.contains(QStringLiteral(",ENG1,2024-05-21 16:01:00,2024-06-11 12:00:00,30000,")))
        << list.out.toStdString();
    EXPECT_TRUE(list.out.contains(QStringLiteral(",download,") + file)) << list.out.toStdString();
}

TEST_F(CliDeviceTest, DownloadGoesOnWhenTheArchiveFails) {
    sim::SimulatedAdapter& logger = startLogger(true);
    const QString file = path("engine.csv");
    const CliRun run = runDemo({"download", "--demo", "-o", file, "--archive", "/proc/no/archive.sqlite"});
    EXPECT_EQ(run.code, kExitArchiveFailure);
    EXPECT_TRUE(run.err.contains(QStringLiteral("not filed into the archive: "))) << run.err.toStdString();
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(logger.engine().state().downloaded);
}

} // namespace
} // namespace talix::test
