/*
 * Carries out the archive's machine side over its ArchiveSql connection: opening and migrating,
 * machines and their thresholds, which machine a logger counts for from which day, the day lists,
 * fleet totals and remarks. Each change runs as a lambda inside inWriteTransaction, and the lambda
 * returns the first failing statement's reason as its result. Changes that move hours between days
 * (a new threshold, an assignment) end with recomputeMachine. Each operation passes one PointCache
 * to all its recomputations, so a download's points are read once however many machines need them.
 * Reads run one query and fill the result structs by column position.
 */
#include "archive/archive.h"

#include "archive/archive_schema.h"
#include "archive/archive_sql.h"
#include "archive/archive_texts.h"
#include "archive/archived_points.h"

#include <limits>

namespace talix {

QString FiledDownload::describe() const {
    return alreadyKept ? QStringLiteral("already kept: id %1").arg(id) : QStringLiteral("filed as id %1").arg(id);
}

QString archiveSourceName(ArchiveSource source) {
    return source == ArchiveSource::Import ? QStringLiteral("import") : QStringLiteral("download");
}

Archive::Archive(ArchiveLocation location, std::unique_ptr<ArchiveSql> sql)
    : m_location(std::move(location)), m_sql(std::move(sql)) {}

Archive::~Archive() = default;

// The constructor is private, so the Archive is made with new rather than std::make_unique. A
// failure to connect or to migrate returns only its reason; after a failed migration the
// unique_ptr destroys the Archive on the way out, so no caller gets an unmigrated archive.
ArchiveResult<std::unique_ptr<Archive>> Archive::open(const ArchiveLocation& location) {
    using Result = ArchiveResult<std::unique_ptr<Archive>>;
    auto sql = ArchiveSql::open(location);
    if (!sql) return Result::failure(sql.reason());
    std::unique_ptr<Archive> archive(new Archive(location, std::move(sql.value())));
    if (auto migrated = archive->migrate(); !migrated) return Result::failure(migrated.reason());
    return Result(std::move(archive));
}

ArchiveResult<int> Archive::migrate() {
    return migrateSchema(*m_sql);
}

// RETURNING id hands back the new row's id as a result row; a query that succeeds without one is
// reported with the connection's where() text instead of answering 0.
ArchiveResult<std::int64_t> Archive::addMachine(const QString& name, const QString& note) {
    return inWriteTransaction(*m_sql, [&]() -> ArchiveResult<std::int64_t> {
        auto query = m_sql->run(QStringLiteral("adding the machine %1").arg(name),
                                QStringLiteral("INSERT INTO machines (name, note) VALUES (?, ?) RETURNING id"),
                                {name, note});
        if (!query) return ArchiveResult<std::int64_t>::failure(query.reason());
        if (!query.value().next()) return ArchiveResult<std::int64_t>::failure(m_sql->where() + QStringLiteral(": no machine id"));
        return query.value().value(0).toLongLong();
    });
}

ArchiveStatus Archive::renameMachine(std::int64_t id, const QString& name) {
    return inWriteTransaction(*m_sql, [&] {
        return m_sql->exec(QStringLiteral("renaming machine %1 to %2").arg(id).arg(name),
                           QStringLiteral("UPDATE machines SET name = ? WHERE id = ?"), {name, QVariant::fromValue(id)});
    });
}

ArchiveStatus Archive::setMachineNote(std::int64_t id, const QString& note) {
    return inWriteTransaction(*m_sql, [&] {
        return m_sql->exec(QStringLiteral("changing the note of machine %1").arg(id),
                           QStringLiteral("UPDATE machines SET note = ? WHERE id = ?"), {note, QVariant::fromValue(id)});
    });
}

// The new threshold (a typed SQL null for none) and the recomputation run in one transaction. The
// day range is the whole int32 span, because a threshold change can alter any day the machine ever
// had.
ArchiveStatus Archive::setMachineThreshold(std::int64_t id, std::optional<double> volts) {
    return inWriteTransaction(*m_sql, [&]() -> ArchiveStatus {
        auto set = m_sql->exec(QStringLiteral("changing the threshold of machine %1").arg(id),
                               QStringLiteral("UPDATE machines SET threshold = ? WHERE id = ?"),
                               {volts ? QVariant(*volts) : ArchiveSql::nullDouble(), QVariant::fromValue(id)});
        if (!set) return set;
        PointCache cache;
        return recomputeMachine(id, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(),
                                cache);
    });
}

// A NULL threshold column leaves the optional empty, which stands for each download's own
// threshold.
ArchiveResult<std::vector<ArchivedMachine>> Archive::machines() {
    using Result = ArchiveResult<std::vector<ArchivedMachine>>;
    auto query = m_sql->run(QStringLiteral("listing the machines"),
                            QStringLiteral("SELECT id, name, note, threshold, available_hours FROM machines ORDER BY name"));
    if (!query) return Result::failure(query.reason());
    std::vector<ArchivedMachine> list;
    for (QSqlQuery& q = query.value(); q.next();) {
        ArchivedMachine m;
        m.id = q.value(0).toLongLong();
        m.name = q.value(1).toString();
        m.note = q.value(2).toString();
        if (!q.value(3).isNull()) m.threshold = q.value(3).toDouble();
        m.availableHours = q.value(4).toDouble();
        list.push_back(std::move(m));
    }
    return list;
}

// Assignments are rows of (logger, from_day, machine). The logger is created when its serial is
// new, so a logger can be assigned before any of its files are filed.
ArchiveStatus Archive::assign(const QString& loggerSerial, std::int64_t machineId, QDate fromDay) {
    return inWriteTransaction(*m_sql, [&]() -> ArchiveStatus {
        auto logger = loggerId(loggerSerial, true);
        if (!logger) return ArchiveStatus::failure(logger.reason());
        const QVariant lid = QVariant::fromValue(logger.value());
        const QString what = QStringLiteral("assigning logger %1 to machine %2").arg(loggerSerial).arg(machineId);
        // The machines the logger counted for until now lose those days.
        std::vector<std::int64_t> touched{machineId};
        {
            // Every machine the logger has any assignment row for is collected, not only the one
            // current at fromDay. The target machine is first in the list.
            auto before = m_sql->run(
                what, QStringLiteral("SELECT DISTINCT machine_id FROM machine_loggers WHERE logger_id = ?"), {lid});
            if (!before) return ArchiveStatus::failure(before.reason());
            while (before.value().next())
                touched.push_back(before.value().value(0).toLongLong());
        }
        // Days are kept as yyyy-MM-dd text, whose string order is the calendar order, so the SQL
        // comparisons work on the text.
        const QString day = fromDay.toString(QStringLiteral("yyyy-MM-dd"));
        // Removing a row for the same logger and day first makes a second assignment on that day
        // replace the first instead of adding a competing row.
        if (auto gone = m_sql->exec(what, QStringLiteral("DELETE FROM machine_loggers WHERE logger_id = ? AND from_day = ?"),
                                    {lid, day});
            !gone)
            return gone;
        if (auto added = m_sql->exec(
                what, QStringLiteral("INSERT INTO machine_loggers (logger_id, from_day, machine_id) VALUES (?, ?, ?)"),
                {lid, day, QVariant::fromValue(machineId)});
            !added)
            return added;
        PointCache cache;
        // Days before fromDay keep their machine, so only fromDay onwards is recomputed, for the
        // joined machine and each one left.
        for (const std::int64_t machine : touched)
            if (auto done = recomputeMachine(machine, dayNumberOfDate(fromDay), std::numeric_limits<std::int32_t>::max(),
                                             cache);
                !done)
                return done;
        return archiveDone();
    });
}

// Both bounds are included, and the text comparisons and ORDER BY follow the calendar. Only days
// with a machine_days row come back, so days without records are absent rather than 0.
ArchiveResult<std::vector<ArchivedDay>> Archive::machineDays(std::int64_t machineId, QDate fromDay, QDate toDay) {
    using Result = ArchiveResult<std::vector<ArchivedDay>>;
    auto query = m_sql->run(QStringLiteral("reading the days of machine %1").arg(machineId),
                            QStringLiteral("SELECT day, hours, partial, threshold FROM machine_days"
                                           " WHERE machine_id = ? AND day >= ? AND day <= ? ORDER BY day"),
                            {QVariant::fromValue(machineId), fromDay.toString(QStringLiteral("yyyy-MM-dd")),
                             toDay.toString(QStringLiteral("yyyy-MM-dd"))});
    if (!query) return Result::failure(query.reason());
    std::vector<ArchivedDay> days;
    for (QSqlQuery& q = query.value(); q.next();)
        days.push_back({QDate::fromString(q.value(0).toString(), QStringLiteral("yyyy-MM-dd")), q.value(1).toDouble(),
                        q.value(2).toInt() != 0, q.value(3).toDouble()});
    return days;
}

ArchiveResult<std::vector<MachineTotal>> Archive::fleetTotals(QDate fromDay, QDate toDay) {
    using Result = ArchiveResult<std::vector<MachineTotal>>;
    const auto text = [](QDate day) { return day.toString(QStringLiteral("yyyy-MM-dd")); };
    const QString nothing = QStringLiteral("9"); // a lower bound above every day: no rows
    // Whole months from the monthly sums; the days of a month cut by the range from
    // machine_days.
    QDate firstWhole = fromDay.day() == 1 ? fromDay : QDate(fromDay.year(), fromDay.month(), 1).addMonths(1);
    // The range splits into a head of days before the first whole month, whole months from
    // machine_months, and a tail of days after the last whole month. E.g. 15 January to 10 March:
    // firstWhole is 1 February and lastWhole is the last day of February. The head is 15–31
    // January, the months run February to February and the tail is 1–10 March. When fromDay is a
    // 1st, the head ends the day before it starts and matches nothing.
    QDate lastWhole = toDay.addDays(1).day() == 1 ? toDay : QDate(toDay.year(), toDay.month(), 1).addDays(-1);
    QString headFrom = text(fromDay), headTo = text(std::min(firstWhole.addDays(-1), toDay));
    QString tailFrom = text(std::max(lastWhole.addDays(1), fromDay)), tailTo = text(toDay);
    QString monthsFrom = firstWhole.toString(QStringLiteral("yyyy-MM")), monthsTo = lastWhole.toString(QStringLiteral("yyyy-MM"));
    // Within one month the pieces would overlap. For 15 to 20 January both the head and the tail
    // would be 15–20 January, counting each day twice. In that case the head takes the whole
    // range, and the months and the tail get a lower bound that matches no row.
    if (firstWhole > lastWhole) { // no whole month: the days alone, once
        monthsFrom = nothing;
        tailFrom = nothing;
        headTo = text(toDay);
    }
    // UNION ALL keeps equal rows that UNION would merge, so two days with the same hours both
    // count. A day row counts as 1 day, and a month row brings its own days count. The LEFT JOIN
    // with coalesce keeps machines without rows at 0 hours and 0 days. m.id after the name keeps
    // same-named machines in a fixed order.
    auto query = m_sql->run(
        QStringLiteral("adding up the fleet's hours"),
        QStringLiteral("SELECT m.id, m.name, coalesce(t.hours, 0), coalesce(t.days, 0) FROM machines m"
                       " LEFT JOIN (SELECT machine_id, sum(hours) AS hours, sum(days) AS days FROM"
                       "  (SELECT machine_id, hours, days FROM machine_months WHERE month >= ? AND month <= ?"
                       "   UNION ALL SELECT machine_id, hours, 1 FROM machine_days WHERE day >= ? AND day <= ?"
                       "   UNION ALL SELECT machine_id, hours, 1 FROM machine_days WHERE day >= ? AND day <= ?) parts"
                       "  GROUP BY machine_id) t"
                       " ON t.machine_id = m.id ORDER BY m.name, m.id"),
        {monthsFrom, monthsTo, headFrom, headTo, tailFrom, tailTo});
    if (!query) return Result::failure(query.reason());
    std::vector<MachineTotal> totals;
    for (QSqlQuery& q = query.value(); q.next();)
        totals.push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toLongLong()});
    return totals;
}

// Delete then insert keeps at most one remark per machine and day. With an empty text the
// deletion's status is returned and nothing is inserted; a failed deletion also returns before the
// insert.
ArchiveStatus Archive::setRemark(std::int64_t machineId, QDate day, const QString& text) {
    return inWriteTransaction(*m_sql, [&]() -> ArchiveStatus {
        const QString what = QStringLiteral("keeping the remark of machine %1").arg(machineId);
        const QString dayString = day.toString(QStringLiteral("yyyy-MM-dd"));
        if (auto gone = m_sql->exec(what, QStringLiteral("DELETE FROM remarks WHERE machine_id = ? AND day = ?"),
                                    {QVariant::fromValue(machineId), dayString});
            !gone || text.isEmpty())
            return gone;
        return m_sql->exec(what, QStringLiteral("INSERT INTO remarks (machine_id, day, text) VALUES (?, ?, ?)"),
                           {QVariant::fromValue(machineId), dayString, text});
    });
}

// With create, an existing serial makes the insert do nothing through ON CONFLICT, and the select
// that follows finds the id either way. Without create, an unknown serial fails with a "no logger"
// reason.
ArchiveResult<std::int64_t> Archive::loggerId(const QString& serial, bool create) {
    using Result = ArchiveResult<std::int64_t>;
    const QString what = QStringLiteral("finding logger %1").arg(serial);
    if (create)
        if (auto added = m_sql->exec(what, QStringLiteral("INSERT INTO loggers (serial) VALUES (?) ON CONFLICT (serial) DO NOTHING"),
                                     {serial});
            !added)
            return Result::failure(added.reason());
    auto query = m_sql->run(what, QStringLiteral("SELECT id FROM loggers WHERE serial = ?"), {serial});
    if (!query) return Result::failure(query.reason());
    if (!query.value().next()) return Result::failure(QStringLiteral("%1: no logger %2").arg(m_sql->where(), serial));
    return query.value().value(0).toLongLong();
}

} // namespace talix
