/*
 * Drives one printout onto a printer or into a PDF file, one part each time a zero-interval timer
 * fires. start clears the last error, opens the device (for a file, a QSaveFile and a PDF writer
 * over it), stores the printout, calls its begin on the device and starts the timer. printPart
 * calls printNext until it reports no more, then calls finish; for a file it drops the printout
 * and writer and commits the save file. fail builds the error text, and fail, cancel and the
 * destructor all end in release.
 */
#include "ui/print/print_job.h"

#include "core/save_file_commit.h"
#include "core/texts.h"
#include "print/pdf_output.h"
#include "print/printout.h"

#include <QDir>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace talix {

PrintJob::PrintJob() {
    // A zero interval fires at each return to the event loop, so one part is printed per turn and
    // other events are handled in between.
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &PrintJob::printPart);
}

PrintJob::~PrintJob() {
    m_timer.stop();
    release();
}

std::unique_ptr<PrintJob> PrintJob::toPrinter(const QString& printerName, const QString& documentName) {
    std::unique_ptr<PrintJob> job(new PrintJob);
    job->m_documentName = documentName;
    job->m_printer =
        std::make_unique<QPrinter>(QPrinterInfo::printerInfo(printerName), QPrinter::HighResolution);
    job->m_printer->setDocName(documentName);
    return job;
}

std::unique_ptr<PrintJob> PrintJob::toPdfFile(const QString& path, const QString& documentName) {
    std::unique_ptr<PrintJob> job(new PrintJob);
    job->m_path = path;
    job->m_documentName = documentName;
    return job;
}

// A printer job has m_printer from toPrinter; a file job gets m_writer only in start, so before
// that this returns null for a file job.
QPagedPaintDevice* PrintJob::device() const {
    if (m_printer) return m_printer.get();
    return m_writer.get();
}

bool PrintJob::start(std::unique_ptr<Printout> printout) {
    m_error.clear();
    m_percent = 0;
    // A non-empty path marks a file job: the PDF writer is made over the open save file, so the
    // pages go into its temporary file.
    if (!m_path.isEmpty()) {
        m_file = std::make_unique<QSaveFile>(m_path);
        if (!m_file->open(QIODevice::WriteOnly)) return fail(m_file->errorString());
        m_writer = makePdfWriter(*m_file, m_documentName);
    } else if (m_printer == nullptr || !m_printer->isValid()) {
        // An empty reason is enough here: for a printer job fail shows only the general print
        // failure text.
        return fail(QString());
    }
    m_printout = std::move(printout);
    // The printout is stored before begin runs, so a failing begin is cleaned up by fail's
    // release. A null printout also fails.
    if (m_printout == nullptr || !m_printout->begin(*device())) return fail(QString());
    m_timer.start();
    return true;
}

void PrintJob::printPart() {
    const bool more = m_printout->printNext();
    // The percent is read and emitted after every part, including the last one.
    m_percent = m_printout->percent();
    emit progressed(m_percent);
    if (more) return;

    m_timer.stop();
    bool ok = m_printout->finish();
    if (!ok) {
        fail(QString());
    } else if (m_file != nullptr) {
        // The printout and writer go first, in release's order, so nothing still works on the file
        // when commitSaveFile runs.
        m_printout.reset();
        m_writer.reset();
        QString reason;
        ok = commitSaveFile(*m_file, &reason);
        if (!ok) fail(reason);
    }
    // On failure fail has already released everything. On success the percent is forced to 100
    // before the rest is let go.
    if (ok) {
        m_percent = 100;
        release();
    }
    // Emitted on both outcomes, after the error text is set.
    emit finished(ok);
}

void PrintJob::cancel() {
    m_timer.stop();
    // Only an active printer job is aborted; release then drops any uncommitted file.
    if (m_printer != nullptr && m_printer->printerState() == QPrinter::Active) m_printer->abort();
    release();
}

// The failure's text for the message box; the device is let go unwritten.
bool PrintJob::fail(const QString& reason) {
    // A printer job gets the general text. A file job gets its own text, the path with native
    // separators (on Windows "C:/out/a.pdf" becomes "C:\out\a.pdf") and, when given, the reason on
    // a third line.
    if (m_path.isEmpty()) {
        m_error = Texts::printFailed();
    } else {
        m_error = Texts::printFileNotWritten() + QLatin1Char('\n') + QDir::toNativeSeparators(m_path);
        if (!reason.isEmpty()) m_error += QLatin1Char('\n') + reason;
    }
    release();
    return false;
}

// The printout first (its painter works on the device), then the device; a
// file not committed by now is dropped.
void PrintJob::release() {
    m_printout.reset();
    m_writer.reset();
    if (m_file != nullptr) {
        // cancelWriting discards the temporary file, so the target path is left as it was.
        if (m_file->isOpen()) m_file->cancelWriting();
        m_file.reset();
    }
}

} // namespace talix
