#include "ui/operating_time/file_text_validator.h"

#include "core/cp932_codec.h"
#include "core/texts.h"

#include <QToolTip>
#include <QWidget>

namespace talix {

FileTextValidator::FileTextValidator(QObject* parent) : QValidator(parent) {
    // The tool tip is only set when the parent is a widget.
    if (auto* box = qobject_cast<QWidget*>(parent)) box->setToolTip(Texts::commaStoredFullWidth());
    connect(this, &FileTextValidator::commaReplaced, this, &FileTextValidator::explainComma);
}

QValidator::State FileTextValidator::validate(QString& input, int& /*pos*/) const {
    if (input.contains(QLatin1Char(','))) {
        input.replace(QLatin1Char(','), QChar(kCommaStandIn)); // same length: the cursor stays
        emit commaReplaced();
    }
    // Invalid makes the line edit refuse the keystroke or paste.
    return firstUnwritable(input) ? Invalid : Acceptable;
}

void FileTextValidator::fixup(QString& input) const {
    input.replace(QLatin1Char(','), QChar(kCommaStandIn));
}

void FileTextValidator::explainComma() {
    auto* box = qobject_cast<QWidget*>(parent());
    if (box == nullptr) return;
    QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), Texts::commaStoredFullWidth(), box);
}

} // namespace talix
