#pragma once
// The reserved start of a recording as a drawn box: "  yyyy年mm月dd日 hh時nn分"
// with the date, the hour or the minute selected by a click (shown inverted),
// and a spin at its right that steps the selected field by one. The date stays
// between the days of the earliest and the latest start; the hour and the minute
// wrap without touching the field above them. The keyboard does the same: Up and
// Down step, Left and Right select the field before or after.
#include "model/recording_request.h"

#include <QWidget>

#include <array>

class QToolButton;

namespace talix {

class ReservationBox : public QWidget {
    Q_OBJECT
public:
    enum class Field { None, Minute, Hour, Date };

    explicit ReservationBox(QWidget* parent = nullptr);

    // The reserved start becomes the window's proposal, within its days.
    void setWindow(const ReservationWindow& window);
    double start() const { return m_start; }
    void setStart(double start);
    Field selectedField() const { return m_field; }
    void selectField(Field field);

    // The spin's arrows.
    void stepUp() { step(+1); }
    void stepDown() { step(-1); }

    // Start and end x of the date, of the hour and of the minute text.
    std::array<int, 6> fieldBounds() const;
    QToolButton* upArrow() const { return m_up; }
    QToolButton* downArrow() const { return m_down; }

signals:
    void startChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void step(int delta);
    QRect textArea() const;

    double m_start = 0;
    double m_firstDay = 0; // date of the earliest start
    double m_lastDay = 0;  // date of the latest start
    Field m_field = Field::None;
    QToolButton* m_up;
    QToolButton* m_down;
};

} // namespace talix
