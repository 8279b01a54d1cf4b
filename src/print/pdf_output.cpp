/*
 * Sends a printout to a PDF file through a QSaveFile. The writer gets the fixed A4 set-up, the
 * printout prints all its pages into it, and the file replaces the target only when printing
 * succeeded and the commit helper accepts it.
 */
#include "print/pdf_output.h"

#include "core/save_file_commit.h"
#include "core/texts.h"
#include "print/printout.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

namespace talix {

namespace {

constexpr int kResolution = 600;

void setUp(QPdfWriter& writer, const QString& title) {
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageOrientation(QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setResolution(kResolution);
    writer.setCreator(Texts::applicationName());
    writer.setTitle(title);
}

} // namespace

QString withPdfSuffix(const QString& path) {
    // Example: "Report.PDF" is kept as it is, while "report" becomes "report.pdf".
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) return path;
    return path + QStringLiteral(".pdf");
}

std::unique_ptr<QPdfWriter> makePdfWriter(QIODevice& device, const QString& title) {
    auto writer = std::make_unique<QPdfWriter>(&device);
    setUp(*writer, title);
    return writer;
}

bool printToPdfFile(Printout& printout, const QString& path, const QString& title, QString* reason) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (reason) *reason = file.errorString();
        return false;
    }
    bool printed = false;
    {
        const std::unique_ptr<QPdfWriter> writer = makePdfWriter(file, title);
        printed = printout.printAll(*writer);
    } // the writer finishes the file when it goes
    // A failed printout discards the temporary file, so any file already at path is left as it
    // was, and reason is cleared because there is no system error to report.
    if (!printed) {
        file.cancelWriting();
        if (reason) reason->clear();
        return false;
    }
    return commitSaveFile(file, reason);
}

} // namespace talix
