#pragma once
// The remark field of a day row: a one-line text box of at most six characters,
// as wide as its cell and centred vertically in it.
#include <QString>
#include <QWidget>

class QLineEdit;

namespace talix {

class RemarkEditor : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 6;

    explicit RemarkEditor(QWidget* parent = nullptr);

    QString text() const;
    // Shows a text without raising Change. A longer stored text shows cut to the
    // field's length; it stays whole in the model until the operator edits it.
    void setText(const QString& text);

    QLineEdit* editor() const { return m_editor; }

signals:
    // The operator changed the text (typing, pasting, undo).
    void change(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* m_editor;
};

} // namespace talix
