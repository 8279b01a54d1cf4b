#pragma once
// The PDF file a printout goes to: A4 portrait, no hardware margins, 600 dots
// per inch, text kept as text (searchable).
#include <QString>

#include <memory>

class QIODevice;
class QPdfWriter;

namespace talix {
class Printout;
}

namespace talix {

// The file name with ".pdf" appended unless it ends so already (any case).
QString withPdfSuffix(const QString& path);
// A writer with the page set-up writing into a device (kept open by the caller).
std::unique_ptr<QPdfWriter> makePdfWriter(QIODevice& device, const QString& title = {});
// Prints the whole printout into the file, which takes its place only when
// complete; false with the reason (possibly empty) when it cannot be written.
bool printToPdfFile(Printout& printout, const QString& path, const QString& title, QString* reason = nullptr);

} // namespace talix
