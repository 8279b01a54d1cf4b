#pragma once
// The PDF file a printout goes to: A4 portrait, no hardware margins, 600 dots
// per inch, text kept as text (searchable).
#include <QString>

#include <memory>

class QIODevice;
class QPdfWriter;

namespace talix {

// The file name with ".pdf" appended unless it ends so already (any case).
QString withPdfSuffix(const QString& path);
// A writer for the file (created when the first page is painted).
std::unique_ptr<QPdfWriter> makePdfWriter(const QString& path, const QString& title);
// The same page set-up writing into a device (kept open by the caller).
std::unique_ptr<QPdfWriter> makePdfWriter(QIODevice& device, const QString& title = {});

} // namespace talix
