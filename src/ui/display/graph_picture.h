#pragma once
// The drawing surface of one graph: shows the finished graph image and, over
// it, what the interaction draws (a zoom rectangle or a readout). Restoring the
// picture is clearing that overlay. Mouse presses, moves (also without a
// button) and releases are passed on in pixels.
#include "ui/display/graph_frame.h"

#include <QImage>
#include <QWidget>

namespace talix {

class GraphPicture : public QWidget {
    Q_OBJECT
public:
    explicit GraphPicture(QWidget* parent = nullptr);

    // The finished graph and the coordinate system it was drawn in; clears the overlay.
    void SetGraph(const QImage& image, const GraphFrame& frame);
    const QImage& Image() const { return image_; }
    const GraphFrame& Frame() const { return frame_; }

    // Overlays, in picture coordinates of the frame.
    void ShowZoomRectangle(QPointF from, QPointF to, bool valid);
    void ShowReadout(const QString& text, QPointF point);
    void Restore();

    // What is shown over the graph (for tests and the view).
    enum class Overlay { None, ZoomRectangle, Readout };
    Overlay CurrentOverlay() const { return overlay_; }
    bool ZoomRectangleValid() const { return rectangleValid_; }
    const QString& ReadoutText() const { return readoutText_; }
    QPointF ReadoutPoint() const { return readoutPoint_; }
    // The picture as on the screen (graph and overlay).
    QImage Composed() const;

signals:
    void MousePressed(QPointF pixel);
    void MouseMoved(QPointF pixel);
    void MouseReleased(QPointF pixel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PaintOn(QPainter& p) const;

    QImage image_;
    GraphFrame frame_;
    Overlay overlay_ = Overlay::None;
    QPointF rectangleFrom_;
    QPointF rectangleTo_;
    bool rectangleValid_ = false;
    QString readoutText_;
    QPointF readoutPoint_;
};

} // namespace talix
