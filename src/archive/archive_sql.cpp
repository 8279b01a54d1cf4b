/*
 * Wraps one Qt SQL connection per ArchiveSql, for SQLite or PostgreSQL. open checks the driver
 * and, for SQLite, the folder, then registers the connection under a fresh name, opens it and sets
 * SQLite up. Every statement then goes through run, which exec and the transaction calls build on,
 * and every failure reason starts with the location text in m_where. The destructor closes and
 * unregisters the connection.
 */
#include "archive/archive_sql.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>

namespace talix {

namespace {

// Any number: the PostgreSQL lock the archive's writers take in turn.
constexpr qint64 kWriterLock = 7364201;
constexpr int kBusyTimeoutMs = 5000;

QString uniqueConnectionName() {
    static QAtomicInteger<quint64> counter;
    // fetchAndAdd returns the old value, so the first name is talix-archive-1; the atomic keeps
    // names apart even when open runs on several threads at once.
    return QStringLiteral("talix-archive-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

QString driverText(const QSqlError& error) {
    // Takes the server's own message first, then the driver's, and the combined text only when
    // both are empty.
    QString text = error.databaseText().trimmed();
    if (text.isEmpty()) text = error.driverText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

} // namespace

ArchiveSql::ArchiveSql(QSqlDatabase db, QString connectionName, ArchiveEngine engine, QString where)
    : m_db(std::move(db)), m_connectionName(std::move(connectionName)), m_engine(engine), m_where(std::move(where)) {}

ArchiveSql::~ArchiveSql() {
    m_db.close();
    // The handle is dropped before removeDatabase, because Qt's connection registry counts this
    // copy as in use until it is released.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

ArchiveResult<std::unique_ptr<ArchiveSql>> ArchiveSql::open(const ArchiveLocation& location) {
    using Result = ArchiveResult<std::unique_ptr<ArchiveSql>>;
    const bool sqlite = location.engine == ArchiveEngine::Sqlite;
    const QString driver = sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL");
    const QString where = sqlite ? QStringLiteral("Archive file %1").arg(location.sqlitePath)
                                 : QStringLiteral("Archive server %1").arg(location.describe());
    if (!QSqlDatabase::isDriverAvailable(driver))
        return Result::failure(QStringLiteral("%1: the Qt SQL driver %2 is not installed").arg(where, driver));
    if (sqlite) {
        const QFileInfo file(location.sqlitePath);
        if (location.sqlitePath.isEmpty()) return Result::failure(QStringLiteral("No archive file named"));
        // Creates the file's folder and any missing parents; a folder that already exists counts
        // as success.
        if (!QDir().mkpath(file.absolutePath()))
            return Result::failure(QStringLiteral("%1: cannot create the folder %2").arg(where, file.absolutePath()));
    }
    const QString name = uniqueConnectionName();
    std::unique_ptr<ArchiveSql> sql;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(driver, name);
        if (sqlite) {
            db.setDatabaseName(location.sqlitePath);
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
        } else {
            db.setHostName(location.host);
            db.setPort(location.port);
            db.setUserName(location.user);
            db.setDatabaseName(location.database);
            // No password here: libpq takes it from ~/.pgpass or a service file.
            db.setConnectOptions(
                QStringLiteral("sslmode=%1;connect_timeout=10").arg(postgresTlsName(location.tls)));
        }
        sql.reset(new ArchiveSql(db, name, location.engine, where));
    }
    if (!sql->m_db.open())
        return Result::failure(sql->failure(QStringLiteral("opening the connection"), driverText(sql->m_db.lastError())));
    if (sqlite) {
        // Read before anything is written: a file that is no database fails here, untouched.
        if (auto read = sql->run(QStringLiteral("reading the file"), QStringLiteral("SELECT count(*) FROM sqlite_master"));
            !read)
            return Result::failure(QStringLiteral("%1 is damaged or not an archive (%2); it was left as it is")
                                       .arg(where, read.reason()));
        for (const QString& pragma : {QStringLiteral("PRAGMA busy_timeout = %1").arg(kBusyTimeoutMs),
                                      QStringLiteral("PRAGMA journal_mode = WAL"),
                                      QStringLiteral("PRAGMA foreign_keys = ON")})
            if (auto set = sql->run(QStringLiteral("setting up the connection"), pragma); !set)
                return Result::failure(set.reason());
    }
    return Result(std::move(sql));
}

QString ArchiveSql::failure(const QString& what, const QString& driverText) const {
    return QStringLiteral("%1: %2 failed: %3").arg(m_where, what, driverText);
}

ArchiveResult<QSqlQuery> ArchiveSql::run(const QString& what, const QString& sql, const QVariantList& values) {
    QSqlQuery query(m_db);
    // Forward-only: rows are read once in order, so the driver need not keep them for scrolling
    // back.
    query.setForwardOnly(true);
    // A statement without values runs as it is: PostgreSQL prepares no BEGIN or COMMIT.
    if (values.isEmpty()) {
        if (!query.exec(sql)) return ArchiveResult<QSqlQuery>::failure(failure(what, driverText(query.lastError())));
        return ArchiveResult<QSqlQuery>(std::move(query));
    }
    if (!query.prepare(sql))
        return ArchiveResult<QSqlQuery>::failure(failure(what, driverText(query.lastError())));
    for (const QVariant& value : values) {
        // A null text binds as SQL NULL: the columns hold texts, empty when there is none.
        const bool nullText = value.typeId() == QMetaType::QString && value.toString().isNull();
        query.addBindValue(nullText ? QVariant(QStringLiteral("")) : value);
    }
    if (!query.exec()) return ArchiveResult<QSqlQuery>::failure(failure(what, driverText(query.lastError())));
    return ArchiveResult<QSqlQuery>(std::move(query));
}

ArchiveStatus ArchiveSql::exec(const QString& what, const QString& sql, const QVariantList& values) {
    auto result = run(what, sql, values);
    if (!result) return ArchiveStatus::failure(result.reason());
    return archiveDone();
}

QString ArchiveSql::ddl(QString text) const {
    const bool sqlite = m_engine == ArchiveEngine::Sqlite;
    // Example: " id {ID}," becomes " id INTEGER PRIMARY KEY," on SQLite and an identity BIGINT key
    // on PostgreSQL.
    text.replace(QStringLiteral("{ID}"), sqlite ? QStringLiteral("INTEGER PRIMARY KEY")
                                                : QStringLiteral("BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"));
    text.replace(QStringLiteral("{BLOB}"), sqlite ? QStringLiteral("BLOB") : QStringLiteral("BYTEA"));
    return text;
}

ArchiveStatus ArchiveSql::beginWrite() {
    if (m_engine == ArchiveEngine::Sqlite)
        return exec(QStringLiteral("starting a transaction"), QStringLiteral("BEGIN IMMEDIATE"));
    if (auto begun = exec(QStringLiteral("starting a transaction"), QStringLiteral("BEGIN")); !begun) return begun;
    // A transaction-level advisory lock, which PostgreSQL frees at COMMIT or ROLLBACK, so no
    // separate unlock call is needed. Every writer waits here on the same number, one at a time.
    auto locked = exec(QStringLiteral("waiting for other writers"), QStringLiteral("SELECT pg_advisory_xact_lock(?)"),
                       {QVariant(kWriterLock)});
    // The BEGIN succeeded, so the open transaction is ended before the failure is returned.
    if (!locked) rollback();
    return locked;
}

ArchiveStatus ArchiveSql::commit() {
    return exec(QStringLiteral("committing"), QStringLiteral("COMMIT"));
}

void ArchiveSql::rollback() {
    // Its outcome is ignored: it runs on paths that already return a failure.
    QSqlQuery query(m_db);
    query.exec(QStringLiteral("ROLLBACK"));
}

QVariant ArchiveSql::nullDouble() {
    // A QVariant of a given type with no value, which the driver binds as SQL NULL of that type.
    return QVariant(QMetaType::fromType<double>());
}

QVariant ArchiveSql::nullInteger() {
    return QVariant(QMetaType::fromType<qint64>());
}

} // namespace talix
