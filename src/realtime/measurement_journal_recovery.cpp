// Reading back the journals of runs that did not end normally.
#include "realtime/measurement_journal.h"

#include "data/data_set.h"
#include "files/csv_file_paths.h"
#include "files/csv_reader.h"
#include "model/logger_status.h"

#include <QDir>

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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        tell(reason, QStringLiteral("cannot be opened: ") + file.errorString());
        return nullptr;
    }
    if (file.size() > kCsvMaxFileBytes) {
        tell(reason, QStringLiteral("larger than %1 bytes").arg(kCsvMaxFileBytes));
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    CsvReadResult read = readCsvBytes(completeLines(bytes), fileNameOfPath(path));
    if (!read.data) {
        tell(reason, QStringLiteral("not readable as a data file (reader error %1 at line %2)")
                         .arg(static_cast<int>(read.error))
                         .arg(read.line));
        return nullptr;
    }
    if (read.data->size() == 0) {
        tell(reason, QStringLiteral("holds no complete sample"));
        return nullptr;
    }
    read.data->setOrigin(DataSet::kRealTime); // not saved
    // The journal is no file the user chose: the set is named like the real-time
    // set it was, by recognition name and first time.
    read.data->status()->others.reset();
    return std::move(read.data);
}

void MeasurementJournal::removeJournal(const QString& path) {
    QFile::remove(path);
    QFile::remove(lockPathOf(path));
}

} // namespace talix
