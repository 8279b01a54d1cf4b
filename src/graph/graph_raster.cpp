#include "graph/graph_raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace talix {

bool GraphRaster::clipSegment(QPointF& a, QPointF& b, double left, double top, double right, double bottom) {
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

void GraphRaster::polyline(const QPointF* points, std::size_t count, QRgb colour) {
    if (count == 1) {
        dot(points[0], colour);
        return;
    }
    for (std::size_t i = 1; i < count; ++i)
        segment(points[i - 1], points[i], colour);
    flushRun(colour);
}

void GraphRaster::segment(QPointF a, QPointF b, QRgb colour) {
    // Clipped in floating point first: the points may lie far outside. Ends
    // within the clip box keep their places as the clipping would give them
    // (the far end comes back as a + (b - a)), without its divisions.
    const double left = -0.5;
    const double top = -0.5;
    const double right = m_width - 0.5;
    const double bottom = m_height - 0.5;
    auto inside = [&](QPointF p) {
        return p.x() >= left && p.x() <= right && p.y() >= top && p.y() <= bottom;
    };
    if (inside(a) && inside(b))
        b = QPointF(a.x() + (b.x() - a.x()), a.y() + (b.y() - a.y()));
    else if (!clipSegment(a, b, left, top, right, bottom))
        return;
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
    // Vertical runs and steep steps to the next column are most of a reduced trace.
    if (dx == 0) {
        column(x0, y0, y1, colour);
        return;
    }
    if (dx == 1 && dy < 0) {
        // The walk below steps across at the middle row: rows 0 .. (n - 1) / 2
        // of the n + 1 stay in the first column (the step there is diagonal).
        const int across = y0 + sy * ((-dy - 1) / 2);
        column(x0, y0, across, colour);
        column(x1, across + sy, y1, colour);
        return;
    }
    // Walked with the pixel's address at hand; a segment wholly within the
    // clip needs no test a pixel.
    const bool within = inClip(x0, y0) && inClip(x1, y1);
    const qsizetype step = sy * m_stride;
    uchar* row = m_bits + static_cast<qsizetype>(y0) * m_stride;
    int error = dx + dy;
    for (;;) {
        if (within || inClip(x0, y0)) reinterpret_cast<QRgb*>(row)[x0] = colour;
        if (x0 == x1 && y0 == y1) break;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
            row += step;
        }
    }
}

void GraphRaster::column(int x, int y0, int y1, QRgb colour) {
    const int top = std::min(y0, y1);
    const int bottom = std::max(y0, y1);
    // A line's runs in one column mostly overlap: they are merged first and
    // their pixels written once (all in the line's one colour).
    if (m_run.x == x && top <= m_run.bottom + 1 && bottom >= m_run.top - 1) {
        m_run.top = std::min(m_run.top, top);
        m_run.bottom = std::max(m_run.bottom, bottom);
        return;
    }
    flushRun(colour);
    m_run = {x, top, bottom};
}

void GraphRaster::flushRun(QRgb colour) {
    const Run run = m_run;
    m_run = Run();
    if (run.x < m_left || run.x > m_right) return;
    const int top = std::max(run.top, m_top);
    const int bottom = std::min(run.bottom, m_bottom);
    uchar* pixel = m_bits + static_cast<qsizetype>(top) * m_stride + static_cast<qsizetype>(run.x) * 4;
    for (int y = top; y <= bottom; ++y, pixel += m_stride)
        *reinterpret_cast<QRgb*>(pixel) = colour;
}

} // namespace talix
