/*
 * Implements the surface of one graph. setGraph stores the finished image and its frame and drops
 * any overlay; the show methods set one overlay and repaint; restore clears it. paintOn paints
 * background, image, overlay and focus frame in that order, and both paintEvent and composed() go
 * through it, so the screen and the exported picture match. Mouse and wheel input leave the widget
 * only as signals with positions in pixels.
 */
#include "ui/graph/graph_picture.h"

#include "graph/graph_renderer.h"
#include "ui/common/wheel_listener.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace talix {

namespace {
constexpr int kFocusFrameWidth = 2;
} // namespace

GraphPicture::GraphPicture(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    // paintOn fills the whole widget on every paint, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
}

void GraphPicture::setGraph(const QImage& image, const GraphFrame& frame) {
    setGraph(image, frame, rect());
}

// A shown overlay may lie outside `changed`, so while one is up the whole widget repaints;
// otherwise only `changed` does, and an empty region repaints nothing.
void GraphPicture::setGraph(const QImage& image, const GraphFrame& frame, const QRegion& changed) {
    const bool overlaid = m_overlay != Overlay::None;
    m_image = image;
    m_frame = frame;
    m_overlay = Overlay::None;
    if (overlaid)
        update();
    else if (!changed.isEmpty())
        update(changed);
}

void GraphPicture::showZoomRectangle(QPointF from, QPointF to, bool valid) {
    m_overlay = Overlay::ZoomRectangle;
    m_rectangleFrom = from;
    m_rectangleTo = to;
    m_rectangleValid = valid;
    update();
}

void GraphPicture::showReadout(const QString& text, QPointF point) {
    m_overlay = Overlay::Readout;
    m_readoutText = text;
    m_readoutPoint = point;
    update();
}

void GraphPicture::restore() {
    if (m_overlay == Overlay::None) return;
    m_overlay = Overlay::None;
    update();
}

QImage GraphPicture::composed() const {
    // The size is the widget's, not the image's; the image's resolution is carried over so the
    // result reports the same dots per meter.
    QImage composed(size(), QImage::Format_RGB32);
    composed.setDotsPerMeterX(m_image.dotsPerMeterX());
    composed.setDotsPerMeterY(m_image.dotsPerMeterY());
    QPainter p(&composed);
    paintOn(p);
    return composed;
}

void GraphPicture::paintOn(QPainter& p) const {
    p.fillRect(QRect(QPoint(0, 0), size()), GraphRenderer::background());
    if (!m_image.isNull()) p.drawImage(QPoint(0, 0), m_image);
    switch (m_overlay) {
    case Overlay::None:
        break;
    case Overlay::ZoomRectangle:
        GraphRenderer::drawZoomRectangle(p, m_frame, m_rectangleFrom, m_rectangleTo, m_rectangleValid);
        break;
    case Overlay::Readout:
        GraphRenderer::drawReadout(p, m_frame, m_readoutText, m_readoutPoint);
        break;
    }
    // The frame is inset by half its pen width, so the 2-pixel line sits one pixel in from each
    // edge and stays inside the widget.
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), kFocusFrameWidth));
        p.setBrush(Qt::NoBrush);
        const int inset = kFocusFrameWidth / 2;
        p.drawRect(QRect(QPoint(0, 0), size()).adjusted(inset, inset, -inset - 1, -inset - 1));
    }
}

void GraphPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintOn(p);
}

void GraphPicture::mousePressEvent(QMouseEvent* event) {
    // The right button opens the context menu, which takes its release: it
    // starts no drag.
    if (event->button() == Qt::RightButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    emit mousePressed(event->position());
}

void GraphPicture::mouseMoveEvent(QMouseEvent* event) {
    emit mouseMoved(event->position());
}

void GraphPicture::mouseReleaseEvent(QMouseEvent* event) {
    emit mouseReleased(event->position());
}

void GraphPicture::wheelEvent(QWheelEvent* event) {
    WheelListener::WheelValues values;
    const Qt::KeyboardModifiers keys = Qt::ShiftModifier | Qt::ControlModifier;
    // A wheel turned with any key besides Shift and Ctrl, or one valuesOf rejects, goes to the
    // base class and on to the parents. Ctrl+Alt, for example, is not handled here.
    if ((event->modifiers() & ~keys) != Qt::NoModifier || !WheelListener::valuesOf(*event, values)) {
        QWidget::wheelEvent(event);
        return;
    }
    // Only the Shift and Ctrl bits are passed on.
    emit wheelTurned(event->position(), values.iniVector, event->modifiers() & keys);
}

// Repaints so the focus frame appears; focusOutEvent repaints so it goes.
void GraphPicture::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void GraphPicture::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

} // namespace talix
