// Where an archive lives: PostgreSQL URLs without passwords, TLS modes, and a
// damaged SQLite file left untouched.
#include "archive/archive.h"
#include "archive/archive_location.h"
#include "archive/archive_sql.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace talix {
namespace {

struct UrlCase {
    const char* url;
    bool accepted;
    const char* host;
    int port;
    const char* user;
    const char* database;
    PostgresTls tls;
};

TEST(ArchiveLocationTest, PostgresUrlsAreReadWithoutPasswords) {
    const UrlCase cases[] = {
        {"postgresql://talix@db.example:5433/fleet", true, "db.example", 5433, "talix", "fleet", PostgresTls::Prefer},
        {"postgres://talix@db.example/fleet?sslmode=require", true, "db.example", 5432, "talix", "fleet",
         PostgresTls::Require},
        {"postgresql://talix@/fleet?host=%2Fvar%2Frun%2Fpostgresql", true, "/var/run/postgresql", 5432, "talix", "fleet",
         PostgresTls::Prefer},
        {"postgresql://talix:secret@db.example/fleet", false, "", 0, "", "", PostgresTls::Prefer},
        {"postgresql://talix@db.example/", false, "", 0, "", "", PostgresTls::Prefer},
        {"postgresql://talix@db.example/fleet?sslmode=sometimes", false, "", 0, "", "", PostgresTls::Prefer},
        {"mysql://talix@db.example/fleet", false, "", 0, "", "", PostgresTls::Prefer},
    };
    for (const UrlCase& c : cases) {
        SCOPED_TRACE(c.url);
        const auto location = ArchiveLocation::fromPostgresUrl(QString::fromLatin1(c.url));
        ASSERT_EQ(location.ok(), c.accepted) << location.reason().toStdString();
        if (!c.accepted) {
            EXPECT_FALSE(location.reason().isEmpty());
            EXPECT_FALSE(location.reason().contains(QLatin1String("secret")));
            continue;
        }
        EXPECT_EQ(location->host, QString::fromLatin1(c.host));
        EXPECT_EQ(location->port, c.port);
        EXPECT_EQ(location->user, QString::fromLatin1(c.user));
        EXPECT_EQ(location->database, QString::fromLatin1(c.database));
        EXPECT_EQ(location->tls, c.tls);
        EXPECT_FALSE(location->describe().contains(QLatin1Char(':') + QLatin1String("secret")));
    }
}

TEST(ArchiveLocationTest, DefaultSqliteFileIsInTheUsersDataFolder) {
    const ArchiveLocation location = ArchiveLocation::defaultSqlite();
    EXPECT_EQ(location.engine, ArchiveEngine::Sqlite);
    EXPECT_EQ(location.sqlitePath, QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) +
                                       QStringLiteral("/TALIX Control/archive.sqlite"));
}

TEST(ArchiveLocationTest, SqliteConnectionWritesAheadAndKeepsForeignKeys) {
    QTemporaryDir folder;
    const auto sql = ArchiveSql::open(ArchiveLocation::sqlite(folder.filePath(QStringLiteral("a.sqlite"))));
    ASSERT_TRUE(sql.ok()) << sql.reason().toStdString();
    const struct {
        const char* pragma;
        QVariant value;
    } settings[] = {{"PRAGMA journal_mode", QStringLiteral("wal")}, {"PRAGMA foreign_keys", 1}, {"PRAGMA busy_timeout", 5000}};
    for (const auto& setting : settings) {
        SCOPED_TRACE(setting.pragma);
        auto query = sql.value()->run(QStringLiteral("test"), QString::fromLatin1(setting.pragma));
        ASSERT_TRUE(query.ok()) << query.reason().toStdString();
        ASSERT_TRUE(query.value().next());
        EXPECT_EQ(query.value().value(0).toString(), setting.value.toString());
    }
}

TEST(ArchiveLocationTest, DamagedSqliteFileIsNamedAndLeftUntouched) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"text", QByteArray("this is no database at all\r\n").repeated(200)},
        {"cut header", QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\xa5')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("archive.sqlite"));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        const auto opened = Archive::open(ArchiveLocation::sqlite(path));
        ASSERT_FALSE(opened.ok());
        EXPECT_TRUE(opened.reason().contains(path)) << opened.reason().toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.bytes);
    }
}

} // namespace
} // namespace talix
