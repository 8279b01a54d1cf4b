#pragma once
// Where an archive lives: a SQLite file on this PC, or a PostgreSQL database
// shared by a team, named by a URL "postgresql://user@host:port/dbname?sslmode=require".
// A password never goes into the URL nor into the program's settings: libpq reads
// it from ~/.pgpass (or the file PGPASSFILE names) or a service file.
#include "archive/archive_result.h"

#include <QString>

namespace talix {

enum class ArchiveEngine { Sqlite, Postgres };

// How a PostgreSQL connection uses TLS; libpq's sslmode.
enum class PostgresTls { Prefer, Require, VerifyCa, VerifyFull, Disable };

struct ArchiveLocation {
    ArchiveEngine engine = ArchiveEngine::Sqlite;
    // SQLite: the database file.
    QString sqlitePath;
    // PostgreSQL.
    QString host; // a name, an address, or a folder holding the server's socket
    int port = 5432;
    QString user;
    QString database;
    PostgresTls tls = PostgresTls::Prefer;

    static ArchiveLocation sqlite(const QString& path);
    // $XDG_DATA_HOME/TALIX Control/archive.sqlite (the user's data folder).
    static ArchiveLocation defaultSqlite();
    // Reads a postgresql:// (or postgres://) URL. Fails on a URL with a password, on
    // another scheme, without a database name or with an unknown sslmode. A query
    // item host=/folder names a socket folder in place of the URL's host.
    static ArchiveResult<ArchiveLocation> fromPostgresUrl(const QString& url);

    // The URL of a PostgreSQL location, without any password; the file path for SQLite.
    QString describe() const;
};

QString postgresTlsName(PostgresTls tls);

} // namespace talix
