/*
 * Wraps one QLineEdit that holds at most kMaxLength characters and is filtered by
 * FileTextValidator. Only the line edit's textEdited is forwarded as change, so only operator
 * edits reach listeners.
 */
#include "ui/operating_time/remark_editor.h"

#include "ui/operating_time/file_text_validator.h"

#include <QLineEdit>

#include <algorithm>

namespace talix {

RemarkEditor::RemarkEditor(QWidget* parent) : QWidget(parent), m_editor(new QLineEdit(this)) {
    m_editor->setMaxLength(kMaxLength);
    m_editor->setValidator(new FileTextValidator(m_editor));
    connect(m_editor, &QLineEdit::textEdited, this, &RemarkEditor::change);
}

QString RemarkEditor::text() const {
    return m_editor->text();
}

void RemarkEditor::setText(const QString& text) {
    // An equal text is left alone, so refreshing from the model keeps the cursor where the
    // operator left it.
    if (m_editor->text() != text) m_editor->setText(text);
}

void RemarkEditor::resizeEvent(QResizeEvent*) {
    // Example: a 30 px cell and a 22 px size hint give an editor 22 px high at y = 4.
    const int h = std::min(height(), m_editor->sizeHint().height());
    m_editor->setGeometry(0, (height() - h) / 2, width(), h);
}

} // namespace talix
