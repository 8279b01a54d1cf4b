#pragma once
// Printouts printed to a PDF file and read back as text, page by page, with
// pdftotext -layout. Compatibility forms are folded (NFKC): the text layer may
// name a kanji by its radical's code point.
#include "print/pdf_output.h"
#include "print/printout.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace talix::test {

inline bool havePdfToText() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The text of each page of a PDF file; none when it cannot be read.
inline std::optional<QStringList> pdfPages(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"),
                                                QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    if (!process.waitForFinished(60'000) || process.exitCode() != 0) return std::nullopt;
    QStringList pages = QString::fromUtf8(process.readAllStandardOutput())
                            .normalized(QString::NormalizationForm_KC)
                            .split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.constLast().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// Prints the printout into a new PDF file in the folder and reads it back.
inline std::optional<QStringList> printedPages(Printout& printout, const QTemporaryDir& folder) {
    const QString path = folder.filePath(QStringLiteral("printout.pdf"));
    if (!printToPdfFile(printout, path, QStringLiteral("test"))) return std::nullopt;
    return pdfPages(path);
}

// The non-empty lines of a page, trimmed.
inline QStringList linesOf(const QString& page) {
    QStringList lines;
    for (const QString& line : page.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty()) lines << line.trimmed();
    return lines;
}

} // namespace talix::test
