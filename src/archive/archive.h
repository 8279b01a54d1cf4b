#pragma once
// The archive: every download and imported data file kept per logger, byte for
// byte and once only, and the operating hours of each machine's days computed
// from them, on a SQLite file of this PC or a PostgreSQL database a team shares.
// Every operation tells its failure as a reason; nothing throws. An Archive is
// used from the thread that opened it (its Qt SQL connection belongs to that
// thread); each has a connection of its own.
#include "archive/archive_location.h"
#include "archive/archive_result.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace talix {

class ArchiveSql;
struct ArchivedPoint;

enum class ArchiveSource { Download, Import };

struct FiledDownload {
    std::int64_t id = 0;
    // The same bytes were kept before, as id: nothing was added.
    bool alreadyKept = false;
    // "filed as id 3" or "already kept: id 3".
    QString describe() const;
};

struct ArchivedDownload {
    std::int64_t id = 0;
    ArchiveSource source = ArchiveSource::Download;
    QString sourcePath;
    QString loggerSerial;
    QString firstRecord; // yyyy-MM-dd HH:mm:ss
    QString lastRecord;
    std::int64_t intervalSeconds = 0;
    std::int64_t points = 0;
    double threshold = 0.0;
    std::int64_t storedBytes = 0; // compressed
    std::int64_t originalBytes = 0;
    QString addedAt; // UTC, ISO 8601
};

struct DownloadFilter {
    std::optional<std::int64_t> machineId; // downloads of loggers ever assigned to it
    std::optional<QString> loggerSerial;
};

struct ArchivedMachine {
    std::int64_t id = 0;
    QString name;
    QString note;
    std::optional<double> threshold; // none: each download's own
    double availableHours = 8.0;
};

struct ArchivedDay {
    QDate day;
    double hours = 0.0;
    bool partial = false;
    double threshold = 0.0;
};

struct MachineTotal {
    std::int64_t machineId = 0;
    QString name;
    double hours = 0.0;
    std::int64_t days = 0; // days with records
};

class Archive {
public:
    // Opens the archive, creating it when the database is empty and migrating an
    // older schema.
    static ArchiveResult<std::unique_ptr<Archive>> open(const ArchiveLocation& location);
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    const ArchiveLocation& location() const { return m_location; }
    // Brings the schema to this program's version (open does it).
    ArchiveResult<int> migrate();

    // Keeps a data file's bytes: reads them as a data file, computes each day's
    // hours at the file's threshold, stores all in one transaction and recomputes
    // the days of the machines the logger is on. Bytes kept before come back as
    // alreadyKept with their id. loggerSerial: the logger's key; empty takes the
    // recognition name the file holds.
    ArchiveResult<FiledDownload> fileDataFile(const QByteArray& bytes, ArchiveSource source,
                                              const QString& sourcePath, const QString& loggerSerial);
    // The exact bytes that were filed.
    ArchiveResult<QByteArray> exportBytes(std::int64_t id);
    ArchiveResult<std::vector<ArchivedDownload>> downloads(const DownloadFilter& filter = {});
    // Hours of a download by itself, at its own threshold.
    ArchiveResult<std::vector<ArchivedDay>> downloadDays(std::int64_t id);
    ArchiveStatus deleteDownload(std::int64_t id);

    ArchiveResult<std::int64_t> addMachine(const QString& name, const QString& note = {});
    ArchiveStatus renameMachine(std::int64_t id, const QString& name);
    ArchiveStatus setMachineNote(std::int64_t id, const QString& note);
    // Recomputes the machine's days at the new threshold (none: each download's own).
    ArchiveStatus setMachineThreshold(std::int64_t id, std::optional<double> volts);
    ArchiveResult<std::vector<ArchivedMachine>> machines();

    // From fromDay on, the logger's records count for the machine; the days of the
    // machine it leaves and of the one it joins are recomputed.
    ArchiveStatus assign(const QString& loggerSerial, std::int64_t machineId, QDate fromDay);
    // The machine's days from fromDay to toDay, both included, that have records.
    ArchiveResult<std::vector<ArchivedDay>> machineDays(std::int64_t machineId, QDate fromDay, QDate toDay);
    // Every machine's hours and days with records from fromDay to toDay, both
    // included, by name; machines without records there have 0.
    ArchiveResult<std::vector<MachineTotal>> fleetTotals(QDate fromDay, QDate toDay);
    // The remark typed for a machine's day; an empty text removes it.
    ArchiveStatus setRemark(std::int64_t machineId, QDate day, const QString& text);

    // Every kept file decompresses to its stored size and hash; the problems found,
    // none when all is well.
    ArchiveResult<std::vector<QString>> check();

private:
    Archive(ArchiveLocation location, std::unique_ptr<ArchiveSql> sql);
    using PointCache = std::map<std::int64_t, std::vector<ArchivedPoint>>;
    ArchiveResult<std::int64_t> loggerId(const QString& serial, bool create);
    ArchiveResult<std::vector<ArchivedPoint>> pointsOfDownload(std::int64_t id, PointCache& cache);
    // Recomputes the machine's days that records of [fromDay, toDay] (day numbers)
    // reach, and the whole stretch of overlapping records around them.
    ArchiveStatus recomputeMachine(std::int64_t machineId, std::int64_t fromDay, std::int64_t toDay,
                                   PointCache& cache);
    // The same for every machine the logger was ever on.
    ArchiveStatus recomputeLogger(std::int64_t loggerId, std::int64_t fromDay, std::int64_t toDay, PointCache& cache);

    ArchiveLocation m_location;
    std::unique_ptr<ArchiveSql> m_sql;
};

QString archiveSourceName(ArchiveSource source);
// Day numbers (days since 30 December 1899) and dates.
QDate dateOfDayNumber(std::int64_t day);
std::int64_t dayNumberOfDate(QDate date);

} // namespace talix
