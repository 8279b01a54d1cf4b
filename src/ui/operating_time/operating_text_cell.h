#pragma once
// A text cell of the operating-time table: its text centred both ways on its
// own background colour, redrawn whenever the text or the size changes.
#include <QColor>
#include <QString>
#include <QWidget>

namespace talix {

class OperatingTextCell : public QWidget {
    Q_OBJECT
public:
    explicit OperatingTextCell(QWidget* parent = nullptr);

    void setDisplayText(const QString& text);
    void setBackColor(const QColor& color);
    void setForeColor(const QColor& color);

    const QString& displayText() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    QColor m_back = Qt::white;
    QColor m_fore = Qt::black;
};

} // namespace talix
