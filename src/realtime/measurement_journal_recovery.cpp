// Reading back the journals of runs that did not end normally.
#include "realtime/measurement_journal.h"

#include "data/data_set.h"
#include "files/csv_file_paths.h"
#include "files/csv_reader.h"
#include "model/logger_status.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace talix {

namespace {

void tell(QString* reason, const QString& text) {
    if (reason) *reason = text;
}

// The bytes up to the end of the last complete line. Every line of a journal
// ends in CR LF and a CR occurs nowhere else (code page 932 has no CR inside a
// character): what follows the last CR is a line cut short, and the LF missing
// after a last CR loses nothing.
std::string_view completeLines(const QByteArray& bytes) {
    const qsizetype lastCr = bytes.lastIndexOf('\r');
    return std::string_view(bytes.constData(), static_cast<std::size_t>(lastCr + 1));
}

} // namespace

QStringList MeasurementJournal::leftOverJournals() {
    const QString pattern = QLatin1String(kNamePrefix) + QLatin1Char('*') + QLatin1String(kNameSuffix);
    QStringList leftOver;
    const QDir dir(folder());
    for (const QString& name : dir.entryList({pattern}, QDir::Files, QDir::Name)) {
        const QString path = dir.filePath(name);
        QLockFile lock(lockPathOf(path));
        lock.setStaleLockTime(0);
        // Taken only when no live process holds it; the lock file then goes with it.
        if (!lock.tryLock(0)) continue;
        lock.unlock();
        leftOver.push_back(path);
    }
    return leftOver;
}

std::unique_ptr<DataSet> MeasurementJournal::readJournal(const QString& path, QString* reason) {
    Recovery recovery = recoverJournal(path);
    if (!recovery.data) tell(reason, recovery.reason);
    return std::move(recovery.data);
}

MeasurementJournal::Recovery MeasurementJournal::recoverJournal(const QString& path) {
    Recovery recovery;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        recovery.damaged = true;
        recovery.reason = QStringLiteral("cannot be opened: ") + file.errorString();
        return recovery;
    }
    if (file.size() > kCsvMaxFileBytes) {
        recovery.damaged = true;
        recovery.reason = QStringLiteral("larger than %1 bytes").arg(kCsvMaxFileBytes);
        return recovery;
    }
    const QByteArray bytes = file.readAll();
    const std::string_view complete = completeLines(bytes);
    CsvReadResult read = readCsvBytes(complete, fileNameOfPath(path), {}, CsvUnreadableLines::LeaveOut);
    if (!read.data) {
        recovery.damaged = true;
        recovery.reason = QStringLiteral("not readable as a data file (reader error %1 at line %2)")
                              .arg(static_cast<int>(read.error))
                              .arg(read.line);
        return recovery;
    }
    recovery.skipped = read.skipped;
    // What follows the last line end was being written when the run stopped, or
    // is what the file system had not yet written (NUL bytes): told either way.
    const std::string_view tail(bytes.constData() + complete.size(),
                                static_cast<std::size_t>(bytes.size()) - complete.size());
    if (!tail.empty() && tail != "\n")
        recovery.skipped.add(static_cast<int>(std::count(complete.begin(), complete.end(), '\r')) + 1,
                             CsvLineFault::LineCut);
    if (read.data->size() == 0) {
        // Damage and nothing else is kept for a look; a run killed while its first
        // sample was written is not damaged.
        recovery.damaged = !read.skipped.empty() || tail.find('\0') != std::string_view::npos;
        recovery.reason = QStringLiteral("holds no complete sample");
        return recovery;
    }
    read.data->setOrigin(DataSet::kRealTime); // not saved
    // The journal is no file the user chose: the set is named like the real-time
    // set it was, by recognition name and first time.
    read.data->status()->others.reset();
    recovery.data = std::move(read.data);
    return recovery;
}

void MeasurementJournal::removeJournal(const QString& path) {
    QFile::remove(path);
    QFile::remove(lockPathOf(path));
}

QString MeasurementJournal::setJournalAside(const QString& path) {
    const QString base = path + QStringLiteral(".damaged");
    QString aside = base;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = base + QStringLiteral("-%1").arg(n);
    if (!QFile::rename(path, aside)) return {};
    QFile::remove(lockPathOf(path));
    return aside;
}

} // namespace talix
