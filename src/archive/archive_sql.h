#pragma once
// The archive's one SQL layer over Qt SQL for both engines: its own named
// connection, statements with bound values only, write transactions that one
// writer at a time holds, and the few words of DDL that differ between engines.
#include "archive/archive_location.h"
#include "archive/archive_result.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>

#include <memory>

namespace talix {

class ArchiveSql {
public:
    // Opens a connection of its own (a name no other connection has) to the location.
    // A SQLite file must be a database already or not exist: one that is not is
    // named in the reason and left untouched.
    static ArchiveResult<std::unique_ptr<ArchiveSql>> open(const ArchiveLocation& location);
    ~ArchiveSql();
    ArchiveSql(const ArchiveSql&) = delete;
    ArchiveSql& operator=(const ArchiveSql&) = delete;

    ArchiveEngine engine() const { return m_engine; }
    // The file or server, for reasons.
    const QString& where() const { return m_where; }

    // Prepares sql, binds values in order to its ? placeholders and runs it. what
    // names the step in a failure's reason.
    ArchiveResult<QSqlQuery> run(const QString& what, const QString& sql, const QVariantList& values = {});
    // The same for a statement whose rows are not wanted.
    ArchiveStatus exec(const QString& what, const QString& sql, const QVariantList& values = {});

    // DDL written once for both engines: {ID} is the table's own key column,
    // {BLOB} a byte string.
    QString ddl(QString text) const;

    // A write transaction: SQLite takes the write lock at once (BEGIN IMMEDIATE,
    // waiting up to the busy timeout), PostgreSQL one lock for the archive's writers,
    // so that two writers never interleave their reads and writes.
    ArchiveStatus beginWrite();
    ArchiveStatus commit();
    void rollback();

    // A null of a given type, for binding.
    static QVariant nullDouble();
    static QVariant nullInteger();

private:
    ArchiveSql(QSqlDatabase db, QString connectionName, ArchiveEngine engine, QString where);
    QString failure(const QString& what, const QString& driverText) const;

    QSqlDatabase m_db;
    QString m_connectionName;
    ArchiveEngine m_engine;
    QString m_where;
};

// Runs work (returning an ArchiveResult) inside a write transaction: committed
// when it succeeds, rolled back whole when it or the commit fails.
template <typename Work>
auto inWriteTransaction(ArchiveSql& sql, Work work) -> decltype(work()) {
    using Result = decltype(work());
    if (auto begun = sql.beginWrite(); !begun) return Result::failure(begun.reason());
    auto result = work();
    if (!result) {
        sql.rollback();
        return result;
    }
    if (auto committed = sql.commit(); !committed) {
        sql.rollback();
        return Result::failure(committed.reason());
    }
    return result;
}

} // namespace talix
