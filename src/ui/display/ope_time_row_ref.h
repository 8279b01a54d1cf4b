#pragma once
// The remark field of a day row: a one-line text box of at most six characters,
// as wide as its cell and centred vertically in it.
#include <QString>
#include <QWidget>

class QLineEdit;

namespace talix {

class Control_OneDayOpeRef : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 6;

    explicit Control_OneDayOpeRef(QWidget* parent = nullptr);

    QString Text() const;
    // Shows a text without raising Change. A longer stored text shows cut to the
    // field's length; it stays whole in the model until the operator edits it.
    void setText(const QString& text);

    QLineEdit* Editor() const { return editor_; }

signals:
    // The operator changed the text (typing, pasting, undo).
    void Change(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* editor_;
};

} // namespace talix
