#pragma once
// The journal of a running real-time measurement: its samples kept in a file in
// the user's data folder ($XDG_DATA_HOME/TALIX Control/) as they arrive, so that
// a crash or a kill loses at most the samples of the last second. The
// measurement's firstSample starts it, each sampleAdded appends to it, and its
// normal end finishes it; journals left by runs that did not end are offered
// back at the next start.
//
// The journal is a data file of the application's own format written in parts:
// the lines before the data lines (information block, remarks and heading) once
// at the start, then the data lines in blocks, each block written at once and
// forced to disk (flush and fdatasync). A block goes out when a second has passed
// since the last one, on the next sample or by a timer when no sample comes. The
// information block is the one of the first sample (first and last time, point
// count); reading takes times and point count from the data lines, as for any
// data file. Reading a journal back drops a last line cut short by a kill: a line
// counts only when its line end was written.
//
// A lock file beside the journal (its name + ".lock") names the process writing
// it; a journal whose lock is absent, or names a process that is gone, was left
// by a run that did not end normally.
#include "files/csv_skipped_lines.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <string>

namespace talix {

class DataSet;

class MeasurementJournal : public QObject {
    Q_OBJECT
public:
    // The longest a sample waits in memory before it is written.
    static constexpr int kWriteIntervalMs = 1000;

    explicit MeasurementJournal(QObject* parent = nullptr);
    // Writes what is pending and keeps the file: a journal that was not finished
    // is offered back at the next start.
    ~MeasurementJournal() override;
    MeasurementJournal(const MeasurementJournal&) = delete;
    MeasurementJournal& operator=(const MeasurementJournal&) = delete;

    // Creates a new journal ("realtime-20261213-161500.journal.csv", the folder
    // made when missing) with the lines before the data lines, from the data
    // set's channels and status record; its rows come through append, the first
    // one's too (the measurement raises sampleAdded(1) after firstSample). False,
    // after writeFailed, when the journal cannot be made or written: the
    // measurement goes on without it, and append and finish do nothing. A journal
    // still open is first closed as the destructor does.
    bool start(const DataSet& data);
    // Takes rows firstNewRow .. data.size() - 1 (0-based): after sampleAdded(rows)
    // that is rows - 1. A write that fails ends the writing, with writeFailed; the
    // file keeps what it had.
    void append(const DataSet& data, int firstNewRow);
    // The measurement ended normally: the journal and its lock are removed.
    void finish();

    // True while samples are being written.
    bool isOpen() const { return m_file.isOpen(); }
    // The journal's path; empty before start and after finish.
    QString path() const { return m_path; }

    // The folder of the journals.
    static QString folder();
    // The journals of runs that did not end normally, by name (which begins with
    // the start time); a journal written by a running instance is not among them.
    static QStringList leftOverJournals();
    // A journal's samples as a real-time data set, not saved, with the status
    // record of its information block; the run's start is its first time. None
    // when the journal cannot be read or holds no complete sample (a run killed
    // within its first second); reason then tells why, and the journal has
    // nothing to offer.
    static std::unique_ptr<DataSet> readJournal(const QString& path, QString* reason = nullptr);

    // What a left-over journal holds: every sample that can be read, the damaged
    // lines left out (those a crash may leave anywhere: garbage, a run of NUL
    // bytes, a line cut short), and whether the journal cannot be read at all.
    struct Recovery {
        std::unique_ptr<DataSet> data; // none when no sample can be read
        CsvSkippedLines skipped;
        // Nothing can be read, or nothing but damage: the journal is to be set
        // aside, not removed. A journal that simply holds no complete sample yet
        // (a run killed within its first second) is not damaged.
        bool damaged = false;
        QString reason; // why there is no data
    };
    static Recovery recoverJournal(const QString& path);

    // Removes a journal and its lock (after its data was saved or declined).
    static void removeJournal(const QString& path);
    // Renames a journal that cannot be read to its name + ".damaged" (+ "-2" ...
    // when taken), where it is no longer offered, and removes its lock. The new
    // path, or empty when it could not be renamed (the journal is then left).
    static QString setJournalAside(const QString& path);

signals:
    // The journal could not be made, or a block of samples could not be written
    // (a full disk): from now on a crash loses the samples. path is the journal's
    // (or its folder's), reason the system's. Raised once a run.
    void writeFailed(const QString& path, const QString& reason);

private:
    // Journal names: prefix, start time "yyyyMMdd-HHmmss", "-2" ... when taken, suffix.
    static constexpr char kNamePrefix[] = "realtime-";
    static constexpr char kNameSuffix[] = ".journal.csv";

    static QString lockPathOf(const QString& journalPath);
    bool openNewFile(const QString& folderPath);
    // False with the system's reason in m_failure.
    bool writeBytes(const std::string& bytes);
    void writePending();
    // Writes what is pending and lets go of the file and the lock; the journal stays.
    void close();

    QString m_path;
    QFile m_file;
    std::unique_ptr<QLockFile> m_lock;
    std::string m_pending; // data lines not yet written: at most a second's rows
    QElapsedTimer m_sinceWrite;
    QTimer m_writeTimer;
    QString m_failure; // why the last write failed
};

} // namespace talix
