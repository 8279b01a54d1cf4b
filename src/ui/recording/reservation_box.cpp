/*
 * Draws the reserved start as text in a box with an up and down arrow pair at its right, and edits
 * it one field at a time. The start is held as a day number that splitDayNumber breaks into
 * calendar parts and makeDayNumber rebuilds. Each change goes through setStart, which repaints and
 * emits startChanged. A click, or Left and Right, chooses the field; the arrows, or Up and Down,
 * step it. The field positions are measured again from the formatted text each time they are
 * needed.
 */
#include "ui/recording/reservation_box.h"

#include "core/day_time.h"
#include "core/format.h"
#include "core/texts.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <cmath>

namespace talix {

namespace {

// The lead goes before the drawn text and before every measured prefix, so the bounds and the
// drawing agree.
const QString kLead = QStringLiteral("  ");

// Keeps only year, month and day, dropping the time of day.
double dateOf(double dayNumber) {
    const CalendarTime t = splitDayNumber(dayNumber);
    return makeDayNumber(t.year, t.month, t.day);
}

} // namespace

ReservationBox::ReservationBox(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
    setObjectName(QStringLiteral("reservationBox"));
    setFocusPolicy(Qt::StrongFocus);
    m_up->setObjectName(QStringLiteral("reservationUpArrow"));
    m_down->setObjectName(QStringLiteral("reservationDownArrow"));
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    // The arrows take no focus, so clicking them leaves the keyboard and the selected field with
    // the box. Holding an arrow down repeats the step.
    for (QToolButton* arrow : {m_up, m_down}) {
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setAutoRepeat(true);
    }
    connect(m_up, &QToolButton::clicked, this, &ReservationBox::stepUp);
    connect(m_down, &QToolButton::clicked, this, &ReservationBox::stepDown);
}

void ReservationBox::setWindow(const ReservationWindow& window) {
    m_firstDay = dateOf(window.earliest);
    m_lastDay = dateOf(window.latest);
    // The proposal is taken as given; only later date steps are held to the window.
    setStart(window.proposed);
}

void ReservationBox::setStart(double start) {
    m_start = start;
    update();
    emit startChanged();
}

void ReservationBox::selectField(Field field) {
    m_field = field;
    update();
}

void ReservationBox::step(int delta) {
    // A disabled box ignores steps from both the arrows and the keys.
    if (!isEnabled()) return;
    CalendarTime t = splitDayNumber(m_start);
    switch (m_field) {
    case Field::Date: {
        const double day = dateOf(m_start) + delta;
        // Half a day of slack compares day-only values that lie whole days apart. At the last day,
        // + 1 lands one day past it and is refused with no change.
        if (day < m_firstDay - 0.5 || day > m_lastDay + 0.5) return;
        const CalendarTime d = splitDayNumber(day);
        t.year = d.year;
        t.month = d.month;
        t.day = d.day;
        break;
    }
    case Field::Hour:
        // Wraps within the day without changing the date: 23 + 1 gives 0, and 0 − 1 gives (0 − 1 +
        // 24) % 24 = 23.
        t.hour = (t.hour + delta + 24) % 24;
        break;
    case Field::None:
    case Field::Minute:
        // With nothing selected, the minute is stepped and becomes the selection.
        m_field = Field::Minute;
        t.minute = (t.minute + delta + 60) % 60;
        break;
    }
    // Every step clears the seconds.
    t.second = 0;
    setStart(makeDayNumber(t));
}

QRect ReservationBox::textArea() const {
    return QRect(0, 0, width() - m_up->width(), height());
}

// Each bound is the width of the lead plus the start formatted with a longer pattern. It is
// measured on the current start, since digit widths vary; b[0] is the lead alone.
std::array<int, 6> ReservationBox::fieldBounds() const {
    const QFontMetrics metrics(font());
    const auto widthOf = [&](const QString& pattern) {
        return metrics.horizontalAdvance(kLead + formatDate(m_start, pattern));
    };
    const int lead = metrics.horizontalAdvance(kLead);
    return {lead,
            widthOf(Texts::longDatePattern()),
            widthOf(Texts::longDateSpacedPattern()),
            widthOf(Texts::longDateHourPattern()),
            widthOf(Texts::longDateHourUnitPattern()),
            widthOf(Texts::longDateHourMinutePattern())};
}

void ReservationBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = textArea();
    if (!isEnabled()) {
        painter.fillRect(area, palette().color(QPalette::Window));
        return;
    }
    painter.fillRect(area, Qt::white);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    const std::array<int, 6> b = fieldBounds();
    int from = 0;
    int to = 0;
    // With no field selected, from and to stay 0, so nothing is highlighted.
    if (m_field == Field::Date) {
        from = b[0];
        to = b[1];
    } else if (m_field == Field::Hour) {
        from = b[2];
        to = b[3];
    } else if (m_field == Field::Minute) {
        from = b[4];
        to = b[5];
    }
    const QString text = kLead + formatDate(m_start, Texts::longDateTimePattern());
    painter.setPen(Qt::black);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
    if (to > from) {
        // The selected field inverted: highlight behind, highlighted text on it.
        const QRect selected(from, 0, to - from, area.height());
        painter.save();
        painter.setClipRect(selected);
        painter.fillRect(selected, palette().color(QPalette::Highlight));
        painter.setPen(palette().color(QPalette::HighlightedText));
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter, text);
        painter.restore();
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(area.adjusted(1, 1, -2, -2));
    }
}

void ReservationBox::mousePressEvent(QMouseEvent* event) {
    if (!isEnabled()) return;
    // Bounds are compared strictly, so a click on a boundary or outside the three texts selects
    // nothing.
    const int x = static_cast<int>(std::lround(event->position().x()));
    const std::array<int, 6> b = fieldBounds();
    if (b[0] < x && x < b[1]) {
        m_field = Field::Date;
    } else if (b[2] < x && x < b[3]) {
        m_field = Field::Hour;
    } else if (b[4] < x && x < b[5]) {
        m_field = Field::Minute;
    } else {
        m_field = Field::None;
    }
    setFocus(Qt::MouseFocusReason);
    update();
}

void ReservationBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
        stepUp();
        return;
    case Qt::Key_Down:
        stepDown();
        return;
    case Qt::Key_Left:
        // Left goes from Minute to Hour and from anything else to Date. Right goes from Date to
        // Hour and from anything else to Minute.
        selectField(m_field == Field::Minute ? Field::Hour : Field::Date);
        return;
    case Qt::Key_Right:
        selectField(m_field == Field::Date ? Field::Hour : Field::Minute);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ReservationBox::resizeEvent(QResizeEvent*) {
    // Arrows are two thirds of the height wide, at least 12 px, and the down arrow takes the odd
    // pixel. Height 25 gives width 16, an up arrow of 12 px and a down arrow of 13 px.
    const int arrowWidth = std::max(12, height() * 2 / 3);
    const int half = height() / 2;
    m_up->setGeometry(width() - arrowWidth, 0, arrowWidth, half);
    m_down->setGeometry(width() - arrowWidth, half, arrowWidth, height() - half);
}

void ReservationBox::changeEvent(QEvent* event) {
    // Enabled and disabled boxes are drawn differently, so a change of state repaints.
    if (event->type() == QEvent::EnabledChange) update();
    QWidget::changeEvent(event);
}

} // namespace talix
