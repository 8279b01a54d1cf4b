#pragma once
// The drawing surface of one graph: shows the finished graph image and, over
// it, what the interaction draws (a zoom rectangle or a readout). Restoring the
// picture is clearing that overlay. Mouse presses (but of the right button,
// which opens the context menu), moves (also without a button) and releases
// are passed on in pixels, and so is the wheel turned with the keys held (Shift
// and Ctrl; with any other key it goes on to the parents). The picture takes
// the focus on a click and by Tab and shows it with a frame along its edge.
#include "graph/graph_frame.h"

#include <QImage>
#include <QWidget>

namespace talix {

class GraphPicture : public QWidget {
    Q_OBJECT
public:
    explicit GraphPicture(QWidget* parent = nullptr);

    // The finished graph and the coordinate system it was drawn in; clears the overlay.
    void setGraph(const QImage& image, const GraphFrame& frame);
    // The same when only the pixels in `changed` differ from the image shown before.
    void setGraph(const QImage& image, const GraphFrame& frame, const QRegion& changed);
    // Lets go of the image until the next setGraph, while its owner paints on it.
    void releaseImage() { m_image = QImage(); }
    const QImage& image() const { return m_image; }
    const GraphFrame& frame() const { return m_frame; }

    // Overlays, in picture coordinates of the frame.
    void showZoomRectangle(QPointF from, QPointF to, bool valid);
    void showReadout(const QString& text, QPointF point);
    void restore();

    // What is shown over the graph (for tests and the view).
    enum class Overlay { None, ZoomRectangle, Readout };
    Overlay currentOverlay() const { return m_overlay; }
    bool zoomRectangleValid() const { return m_rectangleValid; }
    const QString& readoutText() const { return m_readoutText; }
    QPointF readoutPoint() const { return m_readoutPoint; }
    // The picture as on the screen (graph and overlay).
    QImage composed() const;

signals:
    void mousePressed(QPointF pixel);
    void mouseMoved(QPointF pixel);
    void mouseReleased(QPointF pixel);
    // direction 1: turned away from the user, -1: towards the user; the
    // modifiers Shift and Ctrl held.
    void wheelTurned(QPointF pixel, int direction, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void paintOn(QPainter& p) const;

    QImage m_image;
    GraphFrame m_frame;
    Overlay m_overlay = Overlay::None;
    QPointF m_rectangleFrom;
    QPointF m_rectangleTo;
    bool m_rectangleValid = false;
    QString m_readoutText;
    QPointF m_readoutPoint;
};

} // namespace talix
