/*
 * Names where an archive lives for each of the two engines, and converts a PostgreSQL location to
 * and from its URL text. kTlsNames is the one table both directions share: postgresTlsName maps a
 * TLS value to its sslmode word, and fromPostgresUrl maps the word back. describe writes a
 * location back out as a URL.
 */
#include "archive/archive_location.h"

#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

#include <array>
#include <utility>

namespace talix {

namespace {

// Each TLS value appears once, so a lookup in either direction finds at most one match.
constexpr std::array<std::pair<PostgresTls, const char*>, 5> kTlsNames{{
    {PostgresTls::Prefer, "prefer"},
    {PostgresTls::Require, "require"},
    {PostgresTls::VerifyCa, "verify-ca"},
    {PostgresTls::VerifyFull, "verify-full"},
    {PostgresTls::Disable, "disable"},
}};

} // namespace

QString postgresTlsName(PostgresTls tls) {
    for (const auto& [value, name] : kTlsNames)
        if (value == tls) return QString::fromLatin1(name);
    // Reached only for a value missing from the table; it falls back to the word for libpq's
    // default mode.
    return QStringLiteral("prefer");
}

ArchiveLocation ArchiveLocation::sqlite(const QString& path) {
    ArchiveLocation location;
    location.engine = ArchiveEngine::Sqlite;
    location.sqlitePath = path;
    return location;
}

ArchiveLocation ArchiveLocation::defaultSqlite() {
    return sqlite(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                  QStringLiteral("/TALIX Control/archive.sqlite"));
}

ArchiveResult<ArchiveLocation> ArchiveLocation::fromPostgresUrl(const QString& text) {
    using Result = ArchiveResult<ArchiveLocation>;
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid()) return Result::failure(QStringLiteral("Not a PostgreSQL URL: %1").arg(text));
    if (url.scheme() != QLatin1String("postgresql") && url.scheme() != QLatin1String("postgres"))
        return Result::failure(
            QStringLiteral("A PostgreSQL URL starts with postgresql://, not %1").arg(url.scheme()));
    if (!url.password().isEmpty())
        return Result::failure(QStringLiteral("A password does not belong in the archive URL: put it in "
                                              "~/.pgpass (or a service file) where libpq reads it"));
    ArchiveLocation location;
    location.engine = ArchiveEngine::Postgres;
    location.host = url.host();
    // Without a port in the URL, the PostgreSQL default 5432 is kept.
    location.port = url.port(5432);
    location.user = url.userName();
    // Drops the path's leading slash: "/fleet" gives the database name "fleet".
    location.database = url.path().mid(1);
    const QUrlQuery query(url);
    if (query.hasQueryItem(QStringLiteral("host")))
        location.host = query.queryItemValue(QStringLiteral("host"), QUrl::FullyDecoded);
    if (query.hasQueryItem(QStringLiteral("sslmode"))) {
        const QString mode = query.queryItemValue(QStringLiteral("sslmode"));
        bool known = false;
        for (const auto& [value, name] : kTlsNames)
            if (mode == QLatin1String(name)) {
                location.tls = value;
                known = true;
            }
        // Checked before the database name, so a URL with both faults reports the sslmode.
        if (!known) return Result::failure(QStringLiteral("Unknown sslmode in the archive URL: %1").arg(mode));
    }
    if (location.database.isEmpty())
        return Result::failure(QStringLiteral("The archive URL names no database: %1").arg(text));
    return location;
}

QString ArchiveLocation::describe() const {
    if (engine == ArchiveEngine::Sqlite) return sqlitePath;
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setUserName(user);
    // A host starting with a slash is a socket folder and cannot stand as a URL host, so it moves
    // to a host= query item, the form fromPostgresUrl reads.
    url.setHost(host.startsWith(QLatin1Char('/')) ? QString() : host);
    url.setPort(port);
    url.setPath(QLatin1Char('/') + database);
    QUrlQuery query;
    if (host.startsWith(QLatin1Char('/'))) query.addQueryItem(QStringLiteral("host"), host);
    query.addQueryItem(QStringLiteral("sslmode"), postgresTlsName(tls));
    url.setQuery(query);
    return url.toString();
}

} // namespace talix
