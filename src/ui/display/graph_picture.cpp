/*
 * Keeps the last graph image and at most one overlay. Each Show call replaces the overlay and
 * schedules a repaint. PaintOn draws the background, then the image, then the overlay, and serves
 * both the screen and Composed. Mouse events are only passed on as signals in widget pixels.
 */
#include "ui/display/graph_picture.h"

#include "ui/display/graph_renderer.h"

#include <QMouseEvent>
#include <QPainter>

namespace talix {

GraphPicture::GraphPicture(QWidget* parent) : QWidget(parent) {
    // Mouse tracking is on so that moves without a button pressed still reach MouseMoved.
    setMouseTracking(true);
    // The opaque attribute fits PaintOn, which fills the whole widget before drawing.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

void GraphPicture::SetGraph(const QImage& image, const GraphFrame& frame) {
    image_ = image;
    frame_ = frame;
    overlay_ = Overlay::None;
    update();
}

void GraphPicture::ShowZoomRectangle(QPointF from, QPointF to, bool valid) {
    overlay_ = Overlay::ZoomRectangle;
    rectangleFrom_ = from;
    rectangleTo_ = to;
    rectangleValid_ = valid;
    update();
}

void GraphPicture::ShowReadout(const QString& text, QPointF point) {
    overlay_ = Overlay::Readout;
    readoutText_ = text;
    readoutPoint_ = point;
    update();
}

void GraphPicture::Restore() {
    if (overlay_ == Overlay::None) return;
    overlay_ = Overlay::None;
    update();
}

QImage GraphPicture::Composed() const {
    // The composed image has the widget's size, not the graph image's size, and copies the graph
    // image's resolution.
    QImage composed(size(), QImage::Format_RGB32);
    composed.setDotsPerMeterX(image_.dotsPerMeterX());
    composed.setDotsPerMeterY(image_.dotsPerMeterY());
    QPainter p(&composed);
    PaintOn(p);
    return composed;
}

void GraphPicture::PaintOn(QPainter& p) const {
    // The background covers any area the image does not reach, for example after the widget has
    // grown.
    p.fillRect(QRect(QPoint(0, 0), size()), GraphRenderer::Background());
    if (!image_.isNull()) p.drawImage(QPoint(0, 0), image_);
    switch (overlay_) {
    case Overlay::None:
        break;
    case Overlay::ZoomRectangle:
        GraphRenderer::DrawZoomRectangle(p, frame_, rectangleFrom_, rectangleTo_, rectangleValid_);
        break;
    case Overlay::Readout:
        GraphRenderer::DrawReadout(p, frame_, readoutText_, readoutPoint_);
        break;
    }
}

void GraphPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PaintOn(p);
}

void GraphPicture::mousePressEvent(QMouseEvent* event) {
    emit MousePressed(event->position());
}

void GraphPicture::mouseMoveEvent(QMouseEvent* event) {
    emit MouseMoved(event->position());
}

void GraphPicture::mouseReleaseEvent(QMouseEvent* event) {
    emit MouseReleased(event->position());
}

} // namespace talix
