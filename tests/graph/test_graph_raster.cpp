// The pixel drawing of the graph's lines: every segment covers the pixels of
// a plain line walk between its rounded ends, clipped to the image and to the
// drawing's rectangle, however it is taken apart for speed.
#include "graph/graph_raster.h"

#include "support/qt_gui_print_to.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

namespace talix {
namespace {

const QRgb kBack = qRgb(0, 0, 0);
const QRgb kLine = qRgb(0, 255, 255);

// The line as a plain walk pixel by pixel, each pixel tested against the clip.
void referenceSegment(QImage& image, const QRect& clip, QPointF a, QPointF b) {
    const int w = image.width();
    const int h = image.height();
    if (!GraphRaster::clipSegment(a, b, -0.5, -0.5, w - 0.5, h - 0.5)) return;
    int x0 = std::clamp(GraphRaster::pixelOf(a.x()), 0, w - 1);
    int y0 = std::clamp(GraphRaster::pixelOf(a.y()), 0, h - 1);
    const int x1 = std::clamp(GraphRaster::pixelOf(b.x()), 0, w - 1);
    const int y1 = std::clamp(GraphRaster::pixelOf(b.y()), 0, h - 1);
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        if (clip.contains(x0, y0)) image.setPixel(x0, y0, kLine);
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

struct Pictures {
    QImage drawn;
    QImage expected;
};

Pictures drawBoth(QSize size, const QRect& clip, const std::vector<std::pair<QPointF, QPointF>>& segments) {
    Pictures p{QImage(size, QImage::Format_RGB32), QImage(size, QImage::Format_RGB32)};
    p.drawn.fill(kBack);
    p.expected.fill(kBack);
    GraphRaster raster(p.drawn, clip);
    for (const auto& [a, b] : segments) {
        const QPointF ends[2] = {a, b};
        raster.polyline(ends, 2, kLine);
        referenceSegment(p.expected, clip.intersected(p.expected.rect()), a, b);
    }
    return p;
}

TEST(GraphRaster, StepsToTheNextColumnCoverThePixelsOfTheWalk) {
    // Every rise and fall up to a whole image high, across one and two
    // columns and straight up, each end anywhere within its pixel.
    const QSize size(8, 700);
    for (const double fraction : {0.0, 0.25, 0.49, -0.3}) {
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dy = -690; dy <= 690; ++dy) {
                const QPointF a(3.0 + fraction, 5.0 + (dy < 0 ? 690 : 0) - fraction);
                const QPointF b(a.x() + dx, a.y() + dy + fraction / 2);
                const Pictures p = drawBoth(size, QRect(QPoint(0, 0), size), {{a, b}});
                ASSERT_EQ(p.drawn, p.expected) << "dx " << dx << " dy " << dy << " fraction " << fraction;
            }
        }
    }
}

TEST(GraphRaster, SegmentsAnywhereAreClippedToTheImageAndTheRectangle) {
    std::mt19937 random(17);
    std::uniform_real_distribution<double> near(-30.0, 130.0);
    std::uniform_real_distribution<double> far(-1e7, 1e7);
    std::uniform_int_distribution<int> step(-3, 3);
    const QSize size(100, 80);
    const QRect clips[] = {QRect(0, 0, 100, 80), QRect(20, 10, 50, 40), QRect(99, 0, 1, 80),
                           QRect(-5, -5, 30, 200)};
    for (const QRect& clip : clips) {
        std::vector<std::pair<QPointF, QPointF>> segments;
        for (int k = 0; k < 3000; ++k) {
            const QPointF a(near(random), near(random));
            switch (k % 4) {
            case 0: // anywhere near the image
                segments.push_back({a, QPointF(near(random), near(random))});
                break;
            case 1: // a short step, as a reduced trace takes them
                segments.push_back({a, a + QPointF(step(random), 60.0 * step(random) + near(random) / 7.0)});
                break;
            case 2: // towards a point far outside
                segments.push_back({a, QPointF(far(random), far(random))});
                break;
            default: // exactly between pixels
                segments.push_back({QPointF(std::round(a.x()) + 0.5, std::round(a.y()) - 0.5),
                                    QPointF(std::round(a.x()) + 1.5, std::round(a.y()) + 30.5)});
            }
        }
        const Pictures p = drawBoth(size, clip, segments);
        EXPECT_EQ(p.drawn, p.expected)
            << "clip " << clip.x() << "," << clip.y() << " " << clip.width() << "x" << clip.height();
    }
}

TEST(GraphRaster, ALineCoversThePixelsOfItsSegments) {
    // Lines as reduced traces make them: up and down within a column, on to
    // the next, now and then back, far out of the image and across a gap;
    // the runs a line leaves in one column are written together.
    std::mt19937 random(23);
    std::uniform_int_distribution<int> across(-1, 2);
    std::normal_distribution<double> rise(0.0, 40.0);
    std::uniform_int_distribution<int> rare(0, 99);
    const QSize size(300, 120);
    for (const QRect& clip : {QRect(0, 0, 300, 120), QRect(40, 30, 200, 50)}) {
        // Out through the right edge and back in lower down: two runs apart in
        // the last column; the same through the bottom edge.
        std::vector<QPointF> points{QPointF(299.0, 10.0),  QPointF(350.0, 10.0),  QPointF(299.0, 60.0),
                                    QPointF(150.0, 119.0), QPointF(150.2, 300.0), QPointF(150.4, 119.0),
                                    QPointF(-3.3, 60.0)};
        while (points.size() < 4000) {
            QPointF next = points.back() + QPointF(across(random) + 0.01 * rare(random), rise(random));
            if (rare(random) == 0) next.setY(rare(random) < 50 ? -1e6 : 1e6);
            if (rare(random) == 1) next.setX(next.x() + 37.0);
            if (next.x() > 310.0) next.setX(-5.0);
            points.push_back(next);
        }
        QImage drawn(size, QImage::Format_RGB32);
        QImage expected(size, QImage::Format_RGB32);
        drawn.fill(kBack);
        expected.fill(kBack);
        GraphRaster raster(drawn, clip);
        raster.polyline(points.data(), points.size(), kLine);
        for (std::size_t i = 1; i < points.size(); ++i)
            referenceSegment(expected, clip, points[i - 1], points[i]);
        EXPECT_EQ(drawn, expected) << "clip " << clip.x() << "," << clip.y();
    }
}

} // namespace
} // namespace talix
