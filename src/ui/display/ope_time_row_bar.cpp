/*
 * Paints the day's bar by handing the stored copy of the segments, the widget's rectangle and one
 * twip's size in pixels per axis to DrawGraph.
 */
#include "ui/display/ope_time_row_bar.h"

#include "ui/display/twips.h"

#include <QPainter>

namespace talix {

Control_OneDayOpeGraph::Control_OneDayOpeGraph(QWidget* parent) : QWidget(parent) {
    // Qt does not clear the background before paintEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Control_OneDayOpeGraph::SetGData(const Class_OpeTime_G_Data& segments) {
    segments_ = segments;
    update();
}

void Control_OneDayOpeGraph::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QSizeF twip(TwipsToPixels(1.0, this, Qt::Horizontal), TwipsToPixels(1.0, this, Qt::Vertical));
    segments_.DrawGraph(painter, QRectF(rect()), twip);
}

} // namespace talix
