#pragma once
// Pixel drawing of the graph's lines and boxes straight into an RGB32 image:
// one pixel wide, not smoothed, clipped to the image. The grid is drawn by
// XOR, so that it shows grey on black and two crossing lines cancel. Drawing
// the pixels directly keeps a graph's cost to the pixels it touches (the
// general painter hands long runs of one-pixel spans to worker threads).
#include <QImage>
#include <QPointF>
#include <QRgb>

#include <cmath>
#include <vector>

namespace talix {

class GraphRaster {
public:
    // The image must be Format_RGB32.
    explicit GraphRaster(QImage& image);

    // XOR lines along a row from x0 to x1 and along a column from y0 to y1 (both ends included).
    void XorRow(int y, int x0, int x1, QRgb colour);
    void XorColumn(int x, int y0, int y1, QRgb colour);
    // Lines through the points, in pixel coordinates (a pixel's centre at whole numbers).
    void Polyline(const std::vector<QPointF>& points, QRgb colour);
    void Dot(QPointF point, QRgb colour);
    // Pixels x0..x1, y0..y1 (both included).
    void Fill(int x0, int y0, int x1, int y1, QRgb colour);

    // The pixel a coordinate falls in.
    static int PixelOf(double coordinate) { return static_cast<int>(std::floor(coordinate + 0.5)); }

private:
    void Segment(QPointF a, QPointF b, QRgb colour);
    void Set(int x, int y, QRgb colour) { line(y)[x] = colour; }
    QRgb* line(int y) { return reinterpret_cast<QRgb*>(bits_ + static_cast<std::ptrdiff_t>(y) * stride_); }

    uchar* bits_;
    qsizetype stride_;
    int width_;
    int height_;
};

} // namespace talix
