/*
 * Keeps a copy of a day's bar segments and lets the DayBar draw them over the whole widget on each
 * paint.
 */
#include "ui/operating_time/operating_day_bar.h"

#include "ui/common/twips.h"

#include <QPainter>

namespace talix {

OperatingDayBar::OperatingDayBar(QWidget* parent) : QWidget(parent) {
    // Qt does not clear the background first, so the drawing must cover every pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void OperatingDayBar::build(const DayBar& segments) {
    m_segments = segments;
    update();
}

void OperatingDayBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // One twip in pixels per axis, for the model to scale its sizes.
    const QSizeF twip(twipsToPixels(1.0, this, Qt::Horizontal), twipsToPixels(1.0, this, Qt::Vertical));
    m_segments.draw(painter, QRectF(rect()), twip);
}

} // namespace talix
