#include "realtime/measurement_journal.h"

#include "core/app_settings.h"
#include "core/texts.h"
#include "data/data_set.h"
#include "files/csv_writer.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace talix {

namespace {

// Names tried for one start time before giving up: a second run started within
// the same second, or a journal left over from one, takes the next.
constexpr int kNameTries = 100;

} // namespace

MeasurementJournal::MeasurementJournal(QObject* parent) : QObject(parent) {
    m_writeTimer.setSingleShot(true);
    connect(&m_writeTimer, &QTimer::timeout, this, &MeasurementJournal::writePending);
}

MeasurementJournal::~MeasurementJournal() {
    close();
}

QString MeasurementJournal::folder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') +
           appName();
}

QString MeasurementJournal::lockPathOf(const QString& journalPath) {
    return journalPath + QStringLiteral(".lock");
}

bool MeasurementJournal::start(const DataSet& data) {
    close();
    const std::optional<std::string> header = buildCsvHeaderBytes(data);
    if (!header) return false; // texts a data file cannot hold: the save says which
    const QString folderPath = folder();
    if (!QDir().mkpath(folderPath)) {
        emit writeFailed(folderPath, Texts::folderNotMade());
        return false;
    }
    if (!openNewFile(folderPath)) {
        emit writeFailed(folderPath, m_failure);
        return false;
    }
    if (!writeBytes(*header)) {
        const QString path = m_path;
        finish(); // nothing of the run is in it
        emit writeFailed(path, m_failure);
        return false;
    }
    m_sinceWrite.start();
    return true;
}

bool MeasurementJournal::openNewFile(const QString& folderPath) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int attempt = 1; attempt <= kNameTries; ++attempt) {
        QString name = QLatin1String(kNamePrefix) + stamp;
        if (attempt > 1) name += QLatin1Char('-') + QString::number(attempt);
        const QString path = QDir(folderPath).filePath(name + QLatin1String(kNameSuffix));
        // The lock first: a journal is never seen without the lock of its writer.
        auto lock = std::make_unique<QLockFile>(lockPathOf(path));
        lock->setStaleLockTime(0); // a long run's lock is as good as a new one
        if (!lock->tryLock(0)) {
            if (lock->error() == QLockFile::LockFailedError) continue; // another run's name
            m_failure = Texts::lockFileNotMade();
            return false;
        }
        m_file.setFileName(path);
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            m_path = path;
            m_lock = std::move(lock);
            return true;
        }
        if (!QFileInfo::exists(path)) { // the folder does not take files
            m_failure = m_file.errorString();
            return false;
        }
    }
    m_failure = Texts::everyNameTaken();
    return false;
}

bool MeasurementJournal::writeBytes(const std::string& bytes) {
    const auto length = static_cast<qint64>(bytes.size());
    if (m_file.write(bytes.data(), length) != length || !m_file.flush()) {
        m_failure = m_file.errorString();
        return false;
    }
    if (::fdatasync(m_file.handle()) != 0) {
        m_failure = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    return true;
}

void MeasurementJournal::append(const DataSet& data, int firstNewRow) {
    if (!m_file.isOpen() || firstNewRow < 0 || firstNewRow >= data.size()) return;
    appendCsvDataLines(m_pending, data, static_cast<std::size_t>(firstNewRow),
                       static_cast<std::size_t>(data.size()));
    const qint64 elapsed = m_sinceWrite.elapsed();
    if (elapsed >= kWriteIntervalMs)
        writePending();
    else if (!m_writeTimer.isActive())
        m_writeTimer.start(static_cast<int>(kWriteIntervalMs - elapsed));
}

void MeasurementJournal::writePending() {
    m_writeTimer.stop();
    if (m_pending.empty() || !m_file.isOpen()) return;
    const bool written = writeBytes(m_pending);
    m_pending.clear();
    m_sinceWrite.start();
    // A full or failing disk: the file keeps what it had, a cut last line is
    // dropped when it is read back.
    if (!written) {
        m_file.close();
        emit writeFailed(m_path, m_failure);
    }
}

void MeasurementJournal::close() {
    writePending();
    m_file.close();
    m_lock.reset(); // unlocks: the lock file goes
    m_path.clear();
}

void MeasurementJournal::finish() {
    if (m_path.isEmpty()) return;
    m_writeTimer.stop();
    m_pending.clear();
    m_file.close();
    // The journal before its lock, so that it is never seen unlocked.
    QFile::remove(m_path);
    m_lock.reset();
    m_path.clear();
}

} // namespace talix
