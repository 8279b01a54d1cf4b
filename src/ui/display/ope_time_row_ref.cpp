/*
 * A remark cell that centres one line edit in its own rectangle. Only changes the operator makes
 * are passed on through Change; text set by the program is shown without raising it.
 */
#include "ui/display/ope_time_row_ref.h"

#include <QLineEdit>

#include <algorithm>

namespace talix {

Control_OneDayOpeRef::Control_OneDayOpeRef(QWidget* parent) : QWidget(parent), editor_(new QLineEdit(this)) {
    editor_->setMaxLength(kMaxLength);
    // textEdited fires only for operator changes, never for setText, so Change stays silent when
    // the model updates the cell.
    connect(editor_, &QLineEdit::textEdited, this, &Control_OneDayOpeRef::Change);
}

QString Control_OneDayOpeRef::Text() const {
    return editor_->text();
}

void Control_OneDayOpeRef::setText(const QString& text) {
    // The text is replaced only when it differs, which leaves the cursor and selection alone on a
    // redundant update.
    if (editor_->text() != text) editor_->setText(text);
}

void Control_OneDayOpeRef::resizeEvent(QResizeEvent*) {
    // The editor is never taller than its size hint. Any extra cell height is split evenly above
    // and below it.
    const int h = std::min(height(), editor_->sizeHint().height());
    editor_->setGeometry(0, (height() - h) / 2, width(), h);
}

} // namespace talix
