#pragma once
// Pixel drawing of the graph's lines and boxes straight into an RGB32 image:
// one pixel wide, not smoothed, clipped to the image. The grid is drawn by
// XOR, so that it shows grey on black and two crossing lines cancel. Drawing
// the pixels directly keeps a graph's cost to the pixels it touches (the
// general painter hands long runs of one-pixel spans to worker threads).
// Drawing can be kept to a rectangle of the image: the pixels inside it come
// out as in a drawing of the whole image, those outside are left alone.
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRgb>

#include <cmath>
#include <vector>

namespace talix {

class GraphRaster {
public:
    // The image must be Format_RGB32.
    explicit GraphRaster(QImage& image) : GraphRaster(image, image.rect()) {}
    GraphRaster(QImage& image, const QRect& clip);

    // XOR lines along a row from x0 to x1 and along a column from y0 to y1 (both ends included).
    void xorRow(int y, int x0, int x1, QRgb colour);
    void xorColumn(int x, int y0, int y1, QRgb colour);
    // Lines through the points, in pixel coordinates (a pixel's centre at whole numbers).
    void polyline(const QPointF* points, std::size_t count, QRgb colour);
    void dot(QPointF point, QRgb colour);
    // Pixels x0..x1, y0..y1 (both included).
    void fill(int x0, int y0, int x1, int y1, QRgb colour);

    // The pixel a coordinate falls in.
    static int pixelOf(double coordinate) { return static_cast<int>(std::floor(coordinate + 0.5)); }
    // Clips a segment to a rectangle (Liang-Barsky); false when nothing is left.
    static bool clipSegment(QPointF& a, QPointF& b, double left, double top, double right, double bottom);

private:
    void segment(QPointF a, QPointF b, QRgb colour);
    // The pixels of column x between rows y0 and y1 (both included, either
    // order) within the clip, once the run is flushed.
    void column(int x, int y0, int y1, QRgb colour);
    void flushRun(QRgb colour);
    bool inClip(int x, int y) const { return x >= m_left && x <= m_right && y >= m_top && y <= m_bottom; }
    void set(int x, int y, QRgb colour) {
        if (inClip(x, y)) line(y)[x] = colour;
    }
    QRgb* line(int y) { return reinterpret_cast<QRgb*>(m_bits + static_cast<std::ptrdiff_t>(y) * m_stride); }

    uchar* m_bits;
    qsizetype m_stride;
    int m_width;
    int m_height;
    // The clip, edges included.
    int m_left;
    int m_top;
    int m_right;
    int m_bottom;
    // The column run waiting to be written (none: x outside every image).
    struct Run {
        int x = -1;
        int top = 0;
        int bottom = -1;
    };
    Run m_run;
};

} // namespace talix
