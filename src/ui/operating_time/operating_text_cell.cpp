/*
 * A single-line text cell painted on its own background colour, with the text centred both ways.
 */
#include "ui/operating_time/operating_text_cell.h"

#include <QPainter>

namespace talix {

OperatingTextCell::OperatingTextCell(QWidget* parent) : QWidget(parent) {
    // Qt does not clear the background first; paintEvent fills the whole rect with the back colour
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void OperatingTextCell::setDisplayText(const QString& text) {
    // An unchanged text skips the repaint, while the colour setters always repaint.
    if (text == m_text) return;
    m_text = text;
    update();
}

void OperatingTextCell::setBackColor(const QColor& color) {
    m_back = color;
    update();
}

void OperatingTextCell::setForeColor(const QColor& color) {
    m_fore = color;
    update();
}

void OperatingTextCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_back);
    painter.setPen(m_fore);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
}

} // namespace talix
