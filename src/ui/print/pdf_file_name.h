#pragma once
// The name a PDF printout is proposed under: the window's caption with the
// characters a file name cannot hold made "_", and ".pdf".
#include <QString>

namespace talix {

QString proposedPdfFileName(const QString& caption);

} // namespace talix
