#include "ui/print/pdf_file_name.h"

#include "core/texts.h"
#include "print/pdf_output.h"

namespace talix {
namespace {

// Characters no file name may hold here or on the PCs the files travel to.
bool isForbiddenInFileName(QChar c) {
    return c.unicode() < 0x20 || c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' ||
           c == u'"' || c == u'<' || c == u'>' || c == u'|' || c.unicode() == 0x7F;
}

} // namespace

QString proposedPdfFileName(const QString& caption) {
    QString name = caption.trimmed();
    for (QChar& c : name)
        if (isForbiddenInFileName(c)) c = u'_';
    // A name of dots only would be no file name (".", "..").
    if (name.isEmpty() || name.count(u'.') == name.size()) name = Texts::print();
    return withPdfSuffix(name);
}

} // namespace talix
