/*
 * A painted text cell that keeps its text and two colours and schedules a repaint when any of them
 * changes. paintEvent fills the whole cell and centres one line of text.
 */
#include "ui/display/ope_time_row_text_cell.h"

#include <QPainter>

namespace talix {

Control_OneDayOpeTextDisp::Control_OneDayOpeTextDisp(QWidget* parent) : QWidget(parent) {
    // paintEvent covers every pixel with back_, so Qt can skip erasing the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Control_OneDayOpeTextDisp::SetDispText(const QString& text) {
    // Setting the same text again causes no repaint.
    if (text == text_) return;
    text_ = text;
    update();
}

void Control_OneDayOpeTextDisp::SetBackColor(const QColor& color) {
    back_ = color;
    update();
}

void Control_OneDayOpeTextDisp::SetForeColor(const QColor& color) {
    fore_ = color;
    update();
}

void Control_OneDayOpeTextDisp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), back_);
    painter.setPen(fore_);
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text_);
}

} // namespace talix
