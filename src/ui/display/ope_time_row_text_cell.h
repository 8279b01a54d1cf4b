#pragma once
// A text cell of the operating-time table: its text centred both ways on its
// own background colour, redrawn whenever the text or the size changes.
#include <QColor>
#include <QString>
#include <QWidget>

namespace talix {

class Control_OneDayOpeTextDisp : public QWidget {
    Q_OBJECT
public:
    explicit Control_OneDayOpeTextDisp(QWidget* parent = nullptr);

    void SetDispText(const QString& text);
    void SetBackColor(const QColor& color);
    void SetForeColor(const QColor& color);

    const QString& DispText() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    QColor back_ = Qt::white;
    QColor fore_ = Qt::black;
};

} // namespace talix
