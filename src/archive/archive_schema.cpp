/*
 * Creates and upgrades the archive's tables on either engine. schemaVersion1 holds the version 1
 * statements, leaving {ID} and {BLOB} for ArchiveSql::ddl to fill in per engine. createVersion1
 * runs them and adds schema_version, and kSteps lists such steps by the version they start from.
 * readSchemaVersion tells an empty database (0) from a foreign one. migrateSchema applies one step
 * per write transaction, rereading the version each time, until the database reaches
 * kArchiveSchemaVersion.
 */
#include "archive/archive_schema.h"

#include "archive/archive_sql.h"

#include <QStringList>

#include <array>

namespace talix {

namespace {

// Version 1, for both engines ({ID} and {BLOB} per engine). Days are 'yyyy-MM-dd'
// texts, times 'yyyy-MM-dd HH:mm:ss' texts (local time of the logger's clock), so
// that they sort and compare as they read in any SQL tool.
const QStringList& schemaVersion1() {
    // Built once on first use and shared by every call. The order matters, because each table's
    // REFERENCES name tables created before it.
    static const QStringList statements{
        QStringLiteral("CREATE TABLE loggers ("
                       " id {ID},"
                       " serial TEXT NOT NULL UNIQUE," // the logger's natural key
                       " recognition_name TEXT NOT NULL DEFAULT '',"
                       " model TEXT NOT NULL DEFAULT '',"
                       " firmware TEXT NOT NULL DEFAULT '',"
                       " adapter_serial TEXT NOT NULL DEFAULT '')"),
        QStringLiteral("CREATE TABLE machines ("
                       " id {ID},"
                       " name TEXT NOT NULL UNIQUE,"
                       " note TEXT NOT NULL DEFAULT '',"
                       " threshold DOUBLE PRECISION," // volts; null: each download's own
                       " available_hours DOUBLE PRECISION NOT NULL DEFAULT 8)"),
        QStringLiteral("CREATE TABLE machine_loggers ("
                       " logger_id BIGINT NOT NULL REFERENCES loggers(id) ON DELETE CASCADE,"
                       " from_day TEXT NOT NULL,"
                       " machine_id BIGINT NOT NULL REFERENCES machines(id) ON DELETE CASCADE,"
                       " PRIMARY KEY (logger_id, from_day))"),
        QStringLiteral("CREATE TABLE downloads ("
                       " id {ID},"
                       " content_hash TEXT NOT NULL UNIQUE," // SHA-256 of the bytes, hex
                       " source_kind TEXT NOT NULL,"         // 'download' or 'import'
                       " source_path TEXT NOT NULL DEFAULT '',"
                       " logger_id BIGINT NOT NULL REFERENCES loggers(id),"
                       " first_record TEXT NOT NULL,"
                       " last_record TEXT NOT NULL,"
                       " interval_seconds BIGINT NOT NULL,"
                       " points BIGINT NOT NULL,"
                       " threshold DOUBLE PRECISION NOT NULL,"
                       " content {BLOB} NOT NULL," // the file's bytes, zlib (qCompress)
                       " content_size BIGINT NOT NULL,"
                       " added_at TEXT NOT NULL)"), // UTC
        QStringLiteral("CREATE INDEX downloads_by_logger ON downloads (logger_id, first_record)"),
        QStringLiteral("CREATE TABLE download_days ("
                       " download_id BIGINT NOT NULL REFERENCES downloads(id) ON DELETE CASCADE,"
                       " day TEXT NOT NULL,"
                       " hours DOUBLE PRECISION NOT NULL,"
                       " partial INTEGER NOT NULL,"
                       " PRIMARY KEY (download_id, day))"),
        QStringLiteral("CREATE TABLE remarks ("
                       " id {ID},"
                       " machine_id BIGINT REFERENCES machines(id) ON DELETE CASCADE,"
                       " logger_id BIGINT REFERENCES loggers(id) ON DELETE CASCADE,"
                       " day TEXT NOT NULL,"
                       " text TEXT NOT NULL,"
                       " CHECK ((machine_id IS NULL) <> (logger_id IS NULL)))"),
        QStringLiteral("CREATE INDEX remarks_by_machine ON remarks (machine_id, day)"),
        QStringLiteral("CREATE TABLE machine_days ("
                       " machine_id BIGINT NOT NULL REFERENCES machines(id) ON DELETE CASCADE,"
                       " day TEXT NOT NULL,"
                       " hours DOUBLE PRECISION NOT NULL,"
                       " partial INTEGER NOT NULL,"
                       " threshold DOUBLE PRECISION NOT NULL,"
                       " PRIMARY KEY (machine_id, day))"),
        // Holds what the fleet's totals read of the days of a cut month.
        QStringLiteral("CREATE INDEX machine_days_by_day ON machine_days (day, machine_id, hours)"),
        // The sums of machine_days by calendar month, kept with them: the fleet's
        // totals over years read these, not every day.
        QStringLiteral("CREATE TABLE machine_months ("
                       " machine_id BIGINT NOT NULL REFERENCES machines(id) ON DELETE CASCADE,"
                       " month TEXT NOT NULL," // yyyy-MM
                       " hours DOUBLE PRECISION NOT NULL,"
                       " days INTEGER NOT NULL,"
                       " PRIMARY KEY (machine_id, month))"),
        QStringLiteral("CREATE VIEW daily_hours AS"
                       " SELECT m.name AS machine, d.day AS day, d.hours AS hours, d.partial AS partial,"
                       " r.text AS remark, d.threshold AS threshold"
                       " FROM machine_days d JOIN machines m ON m.id = d.machine_id"
                       " LEFT JOIN remarks r ON r.machine_id = d.machine_id AND r.day = d.day"),
    };
    return statements;
}

// Runs under the caller's write transaction: a failed statement returns at once, and
// inWriteTransaction rolls back everything this step created. schema_version comes last and has no
// engine words, so it skips ddl; its single row is written by migrateSchema, not here.
ArchiveStatus createVersion1(ArchiveSql& sql) {
    for (const QString& statement : schemaVersion1())
        if (auto done = sql.exec(QStringLiteral("creating the tables"), sql.ddl(statement)); !done) return done;
    return sql.exec(QStringLiteral("creating the tables"),
                    QStringLiteral("CREATE TABLE schema_version (version INTEGER NOT NULL)"));
}

// Step i brings version i to version i + 1. A later version adds its step here.
using MigrationStep = ArchiveStatus (*)(ArchiveSql&);
// The array's size is kArchiveSchemaVersion, and entry i is looked up for a database at version i.
// The entries must therefore stay in version order and each must be set; with the constant at 1,
// the only entry, createVersion1, serves version 0.
constexpr std::array<MigrationStep, kArchiveSchemaVersion> kSteps{createVersion1};

ArchiveResult<bool> hasTable(ArchiveSql& sql, const QString& table) {
    // SQLite lists its tables in sqlite_master. PostgreSQL's information_schema query is limited
    // to the connection's current schema, so tables of other schemas are not seen.
    const QString statement =
        sql.engine() == ArchiveEngine::Sqlite
            ? QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?")
            : QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE table_schema = current_schema()"
                             " AND table_name = ?");
    auto query = sql.run(QStringLiteral("reading the schema"), statement, {table});
    if (!query) return ArchiveResult<bool>::failure(query.reason());
    // No row and a count of 0 both give false.
    return query.value().next() && query.value().value(0).toLongLong() > 0;
}

ArchiveResult<int> tableCount(ArchiveSql& sql) {
    const QString statement =
        sql.engine() == ArchiveEngine::Sqlite
            ? QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'")
            : QStringLiteral("SELECT count(*) FROM information_schema.tables WHERE table_schema = current_schema()");
    auto query = sql.run(QStringLiteral("reading the schema"), statement);
    if (!query) return ArchiveResult<int>::failure(query.reason());
    // Counts every table, not only archive ones; it is asked only when schema_version is absent.
    return query.value().next() ? query.value().value(0).toInt() : 0;
}

} // namespace

ArchiveResult<int> readSchemaVersion(ArchiveSql& sql) {
    // The order of checks decides the outcome. If schema_version is present, its version is read.
    // If it is absent and there are no tables at all, the result is 0, an empty database ready for
    // version 1. If it is absent and any table exists, the call fails, so the database is not
    // touched.
    auto has = hasTable(sql, QStringLiteral("schema_version"));
    if (!has) return ArchiveResult<int>::failure(has.reason());
    if (!has.value()) {
        auto tables = tableCount(sql);
        // A failure of the count passes through as it is, its reason intact.
        if (!tables) return tables;
        if (tables.value() > 0)
            return ArchiveResult<int>::failure(
                QStringLiteral("%1 holds other tables but no archive: it was left as it is").arg(sql.where()));
        return 0;
    }
    auto query = sql.run(QStringLiteral("reading the schema version"), QStringLiteral("SELECT max(version) FROM schema_version"));
    if (!query) return ArchiveResult<int>::failure(query.reason());
    // max() takes the highest recorded version; an empty schema_version yields NULL, which reads
    // as 0.
    return query.value().next() ? query.value().value(0).toInt() : 0;
}

// Each pass is one write transaction that advances one version. From 0, createVersion1 runs,
// version 1 is inserted and the pass returns 1, equal to kArchiveSchemaVersion, so the loop ends.
// A database already current returns its version from the first pass, committing a transaction
// that changed nothing.
ArchiveResult<int> migrateSchema(ArchiveSql& sql) {
    for (;;) {
        auto step = inWriteTransaction(sql, [&]() -> ArchiveResult<int> {
            // Read again under the write lock: another program may have migrated meanwhile.
            auto version = readSchemaVersion(sql);
            if (!version) return version;
            const int from = version.value();
            // A newer database fails inside the transaction, which is rolled back, so its tables
            // are left as they are.
            if (from > kArchiveSchemaVersion)
                return ArchiveResult<int>::failure(
                    QStringLiteral("%1 is at schema version %2, newer than this program's %3: update the program")
                        .arg(sql.where())
                        .arg(from)
                        .arg(kArchiveSchemaVersion));
            if (from == kArchiveSchemaVersion) return from;
            // The step is chosen by the version read: from indexes kSteps, and values of
            // kArchiveSchemaVersion or more have already returned above.
            if (auto done = kSteps[static_cast<std::size_t>(from)](sql); !done)
                return ArchiveResult<int>::failure(done.reason());
            // At version 0, schema_version did not exist until this pass created it empty, so it
            // gets its first row; later versions keep that one row and update it.
            const QString record = from == 0 ? QStringLiteral("INSERT INTO schema_version (version) VALUES (?)")
                                             : QStringLiteral("UPDATE schema_version SET version = ?");
            if (auto done = sql.exec(QStringLiteral("recording the schema version"), record, {from + 1}); !done)
                return ArchiveResult<int>::failure(done.reason());
            return from + 1;
        });
        // A failure, or reaching the program's version, ends the loop; otherwise the next pass
        // starts from the version just recorded.
        if (!step || step.value() == kArchiveSchemaVersion) return step;
    }
}

} // namespace talix
