// Keeping data files in the archive: filing, exporting, listing, deleting, checking.
#include "archive/archive.h"

#include "archive/archive_sql.h"
#include "archive/archive_texts.h"
#include "archive/archived_points.h"
#include "data/data_set.h"
#include "files/csv_ope_time_line.h"
#include "files/csv_read_failure_message.h"
#include "files/csv_reader.h"
#include "model/logger_status.h"
#include "opetime/operating_time.h"

#include <QCryptographicHash>
#include <QDateTime>

#include <string_view>
#include <system_error>
#include <thread>

namespace talix {

namespace {

// zlib's fastest level: a data file's repeated times and values shrink to about a
// fifth even so, several times faster than the default level.
constexpr int kCompressionLevel = 1;

// Lowercase hex of the SHA-256 of the exact bytes. fileDataFile uses it to spot bytes kept before,
// and check compares a decompressed file against it.
QString sha256Hex(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// A data file read for the archive: its points and the threshold it was meant for.
struct ReadDataFile {
    std::vector<ArchivedPoint> points;
    // A start value only: readDataFile always sets it from the data set, and the file's
    // operating-time line replaces it when the file has one.
    double threshold = OperatingTime::kInitialThreshold;
    // Empty when the file has no status or no name in it. It is used as the logger key only when
    // the caller gives no serial.
    QString recognitionName;
    QString model;
    QString firmware;
};

// Parses the bytes in place through a string_view; sourcePath only names the file in messages. A
// file that doesn't parse fails with the reader's message and line. A file that parses but yields
// no archived points also fails, since filing needs a first and a last record. Model, firmware and
// recognition name stay empty when the file has no status.
ArchiveResult<ReadDataFile> readDataFile(const QByteArray& bytes, const QString& sourcePath) {
    using Result = ArchiveResult<ReadDataFile>;
    CsvReadResult read = readCsvBytes(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                                      sourcePath);
    if (!read.data)
        return Result::failure(QStringLiteral("%1 is not a readable data file: %2")
                                   .arg(sourcePath, csvReadFailureMessage(read.error, read.line)));
    ReadDataFile file;
    DataSet& data = *read.data;
    // The threshold starts as the one setInitThreshold derives for this data set. The file's
    // operating-time line replaces it only when the file has those fields, a status to attach them
    // to, and the attaching succeeds.
    OperatingTime initial;
    initial.setInitThreshold(data);
    file.threshold = initial.threshold();
    if (read.opeTimeFields && data.status() && attachOperatingTimeLine(data, *read.opeTimeFields))
        file.threshold = data.status()->operatingTime->threshold();
    if (const auto& status = data.status()) {
        file.recognitionName = status->recognitionName.value_or(QString());
        file.model = status->model.modelName();
        file.firmware = status->versionText();
    }
    file.points = archivedPoints(data);
    if (file.points.empty()) return Result::failure(QStringLiteral("%1 holds no records").arg(sourcePath));
    return file;
}

} // namespace

// Reads, hashes and computes the file's day hours outside the database. It then stores everything
// in one write transaction: the duplicate check, the logger and its description, the download row,
// its days, and the recomputation of the logger's machines. Bytes whose hash is already kept come
// back as alreadyKept with the kept id before anything is written, so filing the same file twice
// changes nothing.
ArchiveResult<FiledDownload> Archive::fileDataFile(const QByteArray& bytes, ArchiveSource source,
                                                   const QString& sourcePath, const QString& loggerSerial) {
    using Result = ArchiveResult<FiledDownload>;
    // The bytes are compressed on a thread of their own while they are read and hashed.
    QByteArray packed;
    // The thread writes into packed by reference. std::jthread joins when destroyed, so even the
    // early return on an unreadable file waits for the compression to finish before packed goes
    // away.
    std::jthread packing;
    try {
        packing = std::jthread([&] { packed = qCompress(bytes, kCompressionLevel); });
    } catch (const std::system_error&) {
        packed = qCompress(bytes, kCompressionLevel); // no thread to be had
    }
    auto read = readDataFile(bytes, sourcePath);
    if (!read) return Result::failure(read.reason());
    ReadDataFile& file = read.value();
    // The caller's serial comes first, then the name the file holds. Files with neither are all
    // kept under the one logger "unknown".
    const QString serial = !loggerSerial.isEmpty()        ? loggerSerial
                           : !file.recognitionName.isEmpty() ? file.recognitionName
                                                             : QStringLiteral("unknown");
    const QString hash = sha256Hex(bytes);
    // These are the hours at the file's own threshold, stored as the download's days. A machine's
    // threshold is applied only by the recomputation.
    const std::vector<OperatingDayHours> days = operatingDayHours(file.points, file.threshold);
    // packed must be complete before the insert reads it. joinable is false when the bytes were
    // compressed inline.
    if (packing.joinable()) packing.join();
    const QString what = QStringLiteral("filing %1").arg(sourcePath);
    return inWriteTransaction(*m_sql, [&]() -> Result {
        auto kept = m_sql->run(what, QStringLiteral("SELECT id FROM downloads WHERE content_hash = ?"), {hash});
        if (!kept) return Result::failure(kept.reason());
        // The hash match is checked before the logger is created or described, so a duplicate
        // leaves the loggers table as it was.
        if (kept.value().next()) return FiledDownload{kept.value().value(0).toLongLong(), true};
        auto logger = loggerId(serial, true);
        if (!logger) return Result::failure(logger.reason());
        // Each newly filed file overwrites the logger's recognition name, model and firmware,
        // empty values included.
        if (auto described = m_sql->exec(
                what,
                QStringLiteral("UPDATE loggers SET recognition_name = ?, model = ?, firmware = ? WHERE id = ?"),
                {file.recognitionName, file.model, file.firmware, QVariant::fromValue(logger.value())});
            !described)
            return Result::failure(described.reason());
        // content_size keeps the original length, which exportBytes and check compare the
        // decompressed bytes against; length(content) later gives the compressed size. Record
        // times are stored as second texts, and added_at as UTC ISO 8601.
        auto inserted = m_sql->run(
            what,
            QStringLiteral("INSERT INTO downloads (content_hash, source_kind, source_path, logger_id, first_record,"
                           " last_record, interval_seconds, points, threshold, content, content_size, added_at)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"),
            {hash, archiveSourceName(source), sourcePath, QVariant::fromValue(logger.value()),
             secondText(file.points.front().second), secondText(file.points.back().second),
             QVariant::fromValue(usualInterval(file.points)), QVariant::fromValue<qint64>(std::ssize(file.points)),
             file.threshold, packed, QVariant::fromValue<qint64>(bytes.size()),
             QDateTime::currentDateTimeUtc().toString(Qt::ISODate)});
        if (!inserted) return Result::failure(inserted.reason());
        if (!inserted.value().next()) return Result::failure(m_sql->where() + QStringLiteral(": no download id"));
        const std::int64_t id = inserted.value().value(0).toLongLong();
        for (const OperatingDayHours& day : days)
            if (auto added = m_sql->exec(
                    what, QStringLiteral("INSERT INTO download_days (download_id, day, hours, partial) VALUES (?, ?, ?, ?)"),
                    {QVariant::fromValue(id), dayText(day.day), day.hours, day.partial ? 1 : 0});
                !added)
                return Result::failure(added.reason());
        // The cache is seeded with this download's points, moved because file is not used again.
        // This spares the recomputation from decompressing and parsing the bytes just filed. The
        // recomputed days run from the file's first day to its last.
        PointCache cache{{id, std::move(file.points)}};
        if (auto done = recomputeLogger(logger.value(), days.front().day, days.back().day, cache); !done)
            return Result::failure(done.reason());
        return FiledDownload{id, false};
    });
}

// Fails when the id is unknown or when the stored bytes don't decompress to content_size bytes.
// qUncompress gives an empty array for data it cannot decompress, which then fails this comparison
// for any non-empty file.
ArchiveResult<QByteArray> Archive::exportBytes(std::int64_t id) {
    using Result = ArchiveResult<QByteArray>;
    auto query = m_sql->run(QStringLiteral("reading download %1").arg(id),
                            QStringLiteral("SELECT content, content_size FROM downloads WHERE id = ?"),
                            {QVariant::fromValue(id)});
    if (!query) return Result::failure(query.reason());
    if (!query.value().next()) return Result::failure(QStringLiteral("%1: no download %2").arg(m_sql->where()).arg(id));
    QByteArray bytes = qUncompress(query.value().value(0).toByteArray());
    if (bytes.size() != query.value().value(1).toLongLong())
        return Result::failure(QStringLiteral("%1: download %2 is damaged (its bytes do not decompress to %3 bytes)")
                                   .arg(m_sql->where())
                                   .arg(id)
                                   .arg(query.value().value(1).toLongLong()));
    return bytes;
}

ArchiveResult<std::vector<ArchivedDownload>> Archive::downloads(const DownloadFilter& filter) {
    using Result = ArchiveResult<std::vector<ArchivedDownload>>;
    // WHERE 1 = 1 lets each filter be appended as AND ..., and values is filled in the same order
    // as the placeholders. The machine filter matches loggers with any assignment to the machine,
    // on whatever day.
    QString sql = QStringLiteral(
        "SELECT d.id, d.source_kind, d.source_path, l.serial, d.first_record, d.last_record, d.interval_seconds,"
        " d.points, d.threshold, length(d.content), d.content_size, d.added_at"
        " FROM downloads d JOIN loggers l ON l.id = d.logger_id WHERE 1 = 1");
    QVariantList values;
    if (filter.loggerSerial) {
        sql += QStringLiteral(" AND l.serial = ?");
        values << *filter.loggerSerial;
    }
    if (filter.machineId) {
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM machine_loggers ml WHERE ml.logger_id = d.logger_id"
                              " AND ml.machine_id = ?)");
        values << QVariant::fromValue(*filter.machineId);
    }
    // first_record is yyyy-MM-dd HH:mm:ss text, so this order is chronological, with the id
    // breaking ties.
    sql += QStringLiteral(" ORDER BY d.first_record, d.id");
    auto query = m_sql->run(QStringLiteral("listing the downloads"), sql, values);
    if (!query) return Result::failure(query.reason());
    std::vector<ArchivedDownload> list;
    for (QSqlQuery& q = query.value(); q.next();) {
        ArchivedDownload d;
        d.id = q.value(0).toLongLong();
        // Only the text "import" reads as Import; any other stored kind reads as Download.
        d.source = q.value(1).toString() == QLatin1String("import") ? ArchiveSource::Import : ArchiveSource::Download;
        d.sourcePath = q.value(2).toString();
        d.loggerSerial = q.value(3).toString();
        d.firstRecord = q.value(4).toString();
        d.lastRecord = q.value(5).toString();
        d.intervalSeconds = q.value(6).toLongLong();
        d.points = q.value(7).toLongLong();
        d.threshold = q.value(8).toDouble();
        d.storedBytes = q.value(9).toLongLong();
        d.originalBytes = q.value(10).toLongLong();
        d.addedAt = q.value(11).toString();
        list.push_back(std::move(d));
    }
    return list;
}

// Each day carries the download's own threshold from the joined row, the one its hours were
// computed at. An unknown id gives an empty list, not a failure.
ArchiveResult<std::vector<ArchivedDay>> Archive::downloadDays(std::int64_t id) {
    using Result = ArchiveResult<std::vector<ArchivedDay>>;
    auto query = m_sql->run(QStringLiteral("reading the days of download %1").arg(id),
                            QStringLiteral("SELECT dd.day, dd.hours, dd.partial, d.threshold FROM download_days dd"
                                           " JOIN downloads d ON d.id = dd.download_id WHERE dd.download_id = ?"
                                           " ORDER BY dd.day"),
                            {QVariant::fromValue(id)});
    if (!query) return Result::failure(query.reason());
    std::vector<ArchivedDay> days;
    for (QSqlQuery& q = query.value(); q.next();)
        days.push_back({QDate::fromString(q.value(0).toString(), QStringLiteral("yyyy-MM-dd")), q.value(1).toDouble(),
                        q.value(2).toInt() != 0, q.value(3).toDouble()});
    return days;
}

ArchiveStatus Archive::deleteDownload(std::int64_t id) {
    return inWriteTransaction(*m_sql, [&]() -> ArchiveStatus {
        const QString what = QStringLiteral("deleting download %1").arg(id);
        // The logger and the record span are read before the rows go, because the recomputation
        // needs them afterwards. An unknown id fails.
        auto found = m_sql->run(what, QStringLiteral("SELECT logger_id, first_record, last_record FROM downloads WHERE id = ?"),
                                {QVariant::fromValue(id)});
        if (!found) return ArchiveStatus::failure(found.reason());
        if (!found.value().next()) return ArchiveStatus::failure(QStringLiteral("%1: no download %2").arg(m_sql->where()).arg(id));
        const std::int64_t logger = found.value().value(0).toLongLong();
        const auto first = secondOfText(found.value().value(1).toString());
        const auto last = secondOfText(found.value().value(2).toString());
        // download_days rows go before the download row they belong to.
        if (auto gone = m_sql->exec(what, QStringLiteral("DELETE FROM download_days WHERE download_id = ?"),
                                    {QVariant::fromValue(id)});
            !gone)
            return gone;
        if (auto gone = m_sql->exec(what, QStringLiteral("DELETE FROM downloads WHERE id = ?"), {QVariant::fromValue(id)});
            !gone)
            return gone;
        // When a stored record time doesn't read as a second, no day range is known, and the
        // deletion stands without a recomputation.
        if (!first || !last) return archiveDone();
        PointCache cache;
        // The recomputation covers the days from the download's first record to its last, for
        // every machine the logger was on.
        return recomputeLogger(logger, dayOfSecond(*first), dayOfSecond(*last), cache);
    });
}

// Reads every download and decompresses each in turn. A size mismatch is reported alone; the hash
// is compared only when the size matches. Problems are collected rather than stopping at the
// first, and an empty list means every file checked out.
ArchiveResult<std::vector<QString>> Archive::check() {
    using Result = ArchiveResult<std::vector<QString>>;
    auto query = m_sql->run(QStringLiteral("checking the downloads"),
                            QStringLiteral("SELECT id, content, content_size, content_hash FROM downloads ORDER BY id"));
    if (!query) return Result::failure(query.reason());
    std::vector<QString> problems;
    for (QSqlQuery& q = query.value(); q.next();) {
        const std::int64_t id = q.value(0).toLongLong();
        const QByteArray bytes = qUncompress(q.value(1).toByteArray());
        if (bytes.size() != q.value(2).toLongLong())
            problems.push_back(QStringLiteral("download %1: %2 bytes where %3 were kept")
                                   .arg(id)
                                   .arg(bytes.size())
                                   .arg(q.value(2).toLongLong()));
        else if (sha256Hex(bytes) != q.value(3).toString())
            problems.push_back(QStringLiteral("download %1: the bytes do not match their hash").arg(id));
    }
    return problems;
}

ArchiveResult<std::vector<ArchivedPoint>> Archive::pointsOfDownload(std::int64_t id, PointCache& cache) {
    using Result = ArchiveResult<std::vector<ArchivedPoint>>;
    // A hit returns a copy of the cached points. A miss goes through exportBytes, so a download
    // whose size doesn't match fails here, and then parses the bytes again. One copy stays in the
    // cache and the other is moved out, so the next call for the id needs no decompression.
    if (const auto found = cache.find(id); found != cache.end()) return found->second;
    auto bytes = exportBytes(id);
    if (!bytes) return Result::failure(bytes.reason());
    auto read = readDataFile(bytes.value(), QStringLiteral("download %1").arg(id));
    if (!read) return Result::failure(read.reason());
    cache[id] = read.value().points;
    return std::move(read.value().points);
}

} // namespace talix
