#include "graph/graph_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace talix {

namespace {

// Clips a segment to a rectangle (Liang-Barsky); false when nothing is left.
bool clipSegment(QPointF& a, QPointF& b, double left, double top, double right, double bottom) {
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - left, right - a.x(), a.y() - top, bottom - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const QPointF start = a;
    a = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
    b = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
    return true;
}

} // namespace

GraphRaster::GraphRaster(QImage& image, const QRect& clip)
    : m_bits(image.bits()), m_stride(image.bytesPerLine()), m_width(image.width()), m_height(image.height()) {
    const QRect inside = clip.intersected(image.rect());
    m_left = inside.left();
    m_top = inside.top();
    m_right = inside.right();
    m_bottom = inside.bottom();
}

void GraphRaster::xorRow(int y, int x0, int x1, QRgb colour) {
    if (y < m_top || y > m_bottom) return;
    x0 = std::max(x0, m_left);
    x1 = std::min(x1, m_right);
    const QRgb bits = colour & 0x00FFFFFF; // the alpha byte of RGB32 stays 0xFF
    QRgb* row = line(y);
    for (int x = x0; x <= x1; ++x)
        row[x] ^= bits;
}

void GraphRaster::xorColumn(int x, int y0, int y1, QRgb colour) {
    if (x < m_left || x > m_right) return;
    y0 = std::max(y0, m_top);
    y1 = std::min(y1, m_bottom);
    const QRgb bits = colour & 0x00FFFFFF;
    for (int y = y0; y <= y1; ++y)
        line(y)[x] ^= bits;
}

void GraphRaster::fill(int x0, int y0, int x1, int y1, QRgb colour) {
    x0 = std::max(x0, m_left);
    y0 = std::max(y0, m_top);
    x1 = std::min(x1, m_right);
    y1 = std::min(y1, m_bottom);
    if (x0 > x1) return;
    for (int y = y0; y <= y1; ++y)
        std::fill(line(y) + x0, line(y) + x1 + 1, colour);
}

void GraphRaster::dot(QPointF point, QRgb colour) {
    if (!(std::abs(point.x()) < 1e9 && std::abs(point.y()) < 1e9)) return;
    set(pixelOf(point.x()), pixelOf(point.y()), colour);
}

void GraphRaster::polyline(const std::vector<QPointF>& points, QRgb colour) {
    if (points.size() == 1) {
        dot(points.front(), colour);
        return;
    }
    for (std::size_t i = 1; i < points.size(); ++i)
        segment(points[i - 1], points[i], colour);
}

void GraphRaster::segment(QPointF a, QPointF b, QRgb colour) {
    // Clipped in floating point first: the points may lie far outside.
    if (!clipSegment(a, b, -0.5, -0.5, m_width - 0.5, m_height - 0.5)) return;
    int x0 = std::clamp(pixelOf(a.x()), 0, m_width - 1);
    int y0 = std::clamp(pixelOf(a.y()), 0, m_height - 1);
    const int x1 = std::clamp(pixelOf(b.x()), 0, m_width - 1);
    const int y1 = std::clamp(pixelOf(b.y()), 0, m_height - 1);
    if (std::max(x0, x1) < m_left || std::min(x0, x1) > m_right || std::max(y0, y1) < m_top ||
        std::min(y0, y1) > m_bottom)
        return;
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    if (dx == 0) { // vertical runs are most of a reduced trace
        for (int y = std::max(std::min(y0, y1), m_top); y <= std::min(std::max(y0, y1), m_bottom); ++y)
            line(y)[x0] = colour;
        return;
    }
    int error = dx + dy;
    for (;;) {
        set(x0, y0, colour);
        if (x0 == x1 && y0 == y1) break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

} // namespace talix
