// The days of a machine from the records of the loggers it had: the records of
// each logger count from the day it was assigned until the day it moved on; records
// that overlap or share a day form one stretch, whose points are merged (a point
// recorded twice counts once) before the operating-time model gives its days.
#include "archive/archive.h"

#include "archive/archive_sql.h"
#include "archive/archive_texts.h"
#include "archive/archived_points.h"

#include <algorithm>

namespace talix {

namespace {

// The days the tables' 'yyyy-MM-dd' texts can hold, with a day to spare each side:
// 0100-01-02 to 9999-12-30.
constexpr std::int64_t kEarliestDay = -657433;
constexpr std::int64_t kLatestDay = 2958464;

// The part of one download that counts for the machine.
struct Piece {
    std::int64_t download = 0;
    std::int64_t first = 0; // seconds, both included
    std::int64_t last = 0;
    double threshold = 0.0;
};

// Pieces whose days overlap or touch, one after another in time.
struct Stretch {
    std::vector<Piece> pieces;
    std::int64_t firstDay = 0;
    std::int64_t lastDay = 0;
};

std::vector<Stretch> stretchesOf(std::vector<Piece> pieces) {
    std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.first < b.first; });
    std::vector<Stretch> stretches;
    for (const Piece& piece : pieces) {
        if (stretches.empty() || dayOfSecond(piece.first) > stretches.back().lastDay)
            stretches.push_back({{}, dayOfSecond(piece.first), dayOfSecond(piece.last)});
        Stretch& s = stretches.back();
        s.pieces.push_back(piece);
        s.lastDay = std::max(s.lastDay, dayOfSecond(piece.last));
    }
    return stretches;
}

} // namespace

ArchiveStatus Archive::recomputeLogger(std::int64_t loggerId, std::int64_t fromDay, std::int64_t toDay,
                                       PointCache& cache) {
    std::vector<std::int64_t> machines;
    {
        auto query = m_sql->run(QStringLiteral("finding the machines of logger %1").arg(loggerId),
                                QStringLiteral("SELECT DISTINCT machine_id FROM machine_loggers WHERE logger_id = ?"),
                                {QVariant::fromValue(loggerId)});
        if (!query) return ArchiveStatus::failure(query.reason());
        while (query.value().next())
            machines.push_back(query.value().value(0).toLongLong());
    }
    for (const std::int64_t machine : machines)
        if (auto done = recomputeMachine(machine, fromDay, toDay, cache); !done) return done;
    return archiveDone();
}

ArchiveStatus Archive::recomputeMachine(std::int64_t machineId, std::int64_t fromDay, std::int64_t toDay,
                                        PointCache& cache) {
    const QString what = QStringLiteral("recomputing the days of machine %1").arg(machineId);
    const QVariant machine = QVariant::fromValue(machineId);
    std::optional<double> machineThreshold;
    {
        auto query = m_sql->run(what, QStringLiteral("SELECT threshold FROM machines WHERE id = ?"), {machine});
        if (!query) return ArchiveStatus::failure(query.reason());
        if (!query.value().next()) return ArchiveStatus::failure(QStringLiteral("%1: no machine %2").arg(m_sql->where()).arg(machineId));
        if (!query.value().value(0).isNull()) machineThreshold = query.value().value(0).toDouble();
    }
    // Each logger's stays on the machine: from its day to the next assignment of that logger.
    std::vector<Piece> pieces;
    {
        auto query = m_sql->run(
            what,
            QStringLiteral("SELECT d.id, d.first_record, d.last_record, d.threshold, ml.from_day,"
                           " (SELECT min(n.from_day) FROM machine_loggers n WHERE n.logger_id = ml.logger_id"
                           "  AND n.from_day > ml.from_day)"
                           " FROM machine_loggers ml JOIN downloads d ON d.logger_id = ml.logger_id"
                           " WHERE ml.machine_id = ? AND d.last_record >= ml.from_day"),
            {machine});
        if (!query) return ArchiveStatus::failure(query.reason());
        for (QSqlQuery& q = query.value(); q.next();) {
            const auto first = secondOfText(q.value(1).toString());
            const auto last = secondOfText(q.value(2).toString());
            const auto stayFrom = secondOfText(q.value(4).toString());
            if (!first || !last || !stayFrom) continue;
            Piece piece{q.value(0).toLongLong(), std::max(*first, *stayFrom), *last, q.value(3).toDouble()};
            if (!q.value(5).isNull())
                if (const auto stayEnd = secondOfText(q.value(5).toString())) piece.last = std::min(piece.last, *stayEnd - 1);
            if (piece.first <= piece.last) pieces.push_back(piece);
        }
    }
    // A day's hours depend on its own points and on the last point before it (the
    // state held into 00:00); whether it is cut, on the points around it. So the days
    // next to the window are written too, from the points of one more day each side:
    // the work stays that of the window however long a stretch of records grows.
    const std::int64_t writeLow = std::max(fromDay, kEarliestDay) - 1;
    const std::int64_t writeHigh = std::min(toDay, kLatestDay) + 1;
    const std::int64_t readFrom = (writeLow - 1) * kSecondsPerDay;
    const std::int64_t readTo = (writeHigh + 2) * kSecondsPerDay; // excluded
    std::vector<OperatingDayHours> days;
    std::vector<double> thresholds;
    for (const Stretch& stretch : stretchesOf(std::move(pieces))) {
        if (stretch.lastDay < writeLow || stretch.firstDay > writeHigh) continue;
        std::vector<ArchivedPoint> merged;
        const Piece* latest = &stretch.pieces.front();
        for (const Piece& piece : stretch.pieces) {
            if (piece.download > latest->download) latest = &piece;
            const std::int64_t from = std::max(piece.first, readFrom);
            const std::int64_t to = std::min(piece.last, readTo - 1);
            if (from > to) continue;
            auto points = pointsOfDownload(piece.download, cache);
            if (!points) return ArchiveStatus::failure(points.reason());
            for (const ArchivedPoint& p : points.value())
                if (p.second >= from && p.second <= to) merged.push_back(p);
        }
        mergePoints(merged);
        const double threshold = machineThreshold.value_or(latest->threshold);
        for (const OperatingDayHours& day : operatingDayHours(merged, threshold))
            if (day.day >= writeLow && day.day <= writeHigh) {
                days.push_back(day);
                thresholds.push_back(threshold);
            }
    }
    if (auto gone = m_sql->exec(what, QStringLiteral("DELETE FROM machine_days WHERE machine_id = ? AND day >= ? AND day <= ?"),
                                {machine, dayText(writeLow), dayText(writeHigh)});
        !gone)
        return gone;
    for (std::size_t i = 0; i < days.size(); ++i)
        if (auto added = m_sql->exec(
                what,
                QStringLiteral("INSERT INTO machine_days (machine_id, day, hours, partial, threshold) VALUES (?, ?, ?, ?, ?)"),
                {machine, dayText(days[i].day), days[i].hours, days[i].partial ? 1 : 0, thresholds[i]});
            !added)
            return added;
    // The months the written days fall in, summed again.
    const QString firstMonth = dayText(writeLow).left(7);
    const QString lastMonth = dayText(writeHigh).left(7);
    if (auto gone = m_sql->exec(what, QStringLiteral("DELETE FROM machine_months WHERE machine_id = ? AND month >= ? AND month <= ?"),
                                {machine, firstMonth, lastMonth});
        !gone)
        return gone;
    return m_sql->exec(what,
                       QStringLiteral("INSERT INTO machine_months (machine_id, month, hours, days)"
                                      " SELECT machine_id, substr(day, 1, 7), sum(hours), count(*) FROM machine_days"
                                      " WHERE machine_id = ? AND day >= ? AND day <= ? GROUP BY machine_id, substr(day, 1, 7)"),
                       {machine, firstMonth + QStringLiteral("-01"), lastMonth + QStringLiteral("-31")});
}

} // namespace talix
