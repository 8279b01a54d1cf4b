// A kept graph taking in appended samples: whatever it repaints, its image is
// the one a whole new drawing of the same state makes, and while the ranges
// stay it repaints only part of it.
#include "graph_widget_fixture.h"

#include "graph/graph_canvas.h"
#include "graph/graph_point_index.h"
#include "graph/graph_renderer.h"
#include "graph/time_axis.h"
#include "graph/value_axes.h"

#include "support/qt_gui_print_to.h"

#include <QImage>
#include <QRegion>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace talix {
namespace {

using test::GraphWidgetTest;

// Every canvas drawing and every reference image has this size.
constexpr QSize kSize{800, 300};
// The canvas and the reference images are drawn at this same resolution, so their pixels can be
// compared one for one.
constexpr int kDotsPerMeter = 3780; // 96 DPI
constexpr int kKind = ChannelKind::kTemperatureC;

// Where two images differ, for a failure message.
std::string difference(const QImage& a, const QImage& b) {
    // Images of different sizes are reported without a pixel comparison.
    if (a.size() != b.size()) return "sizes differ";
    int count = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0) first = QPoint(x, y);
    return std::to_string(count) + " pixels differ, the first at " + std::to_string(first.x()) + ", " +
           std::to_string(first.y());
}

// The rectangles of a QRegion do not overlap, so the sum of their areas is the region's pixel
// count.
int area(const QRegion& region) {
    int pixels = 0;
    for (const QRect& part : region)
        pixels += part.width() * part.height();
    return pixels;
}

QImage makeImage() {
    QImage image(kSize, QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    return image;
}

// A record of 3000 points 12 s apart (five or six to a pixel column) shown in
// a window of 800 minutes that starts at its first point.
struct LiveGraph {
    // The axes, the point index and the canvas all describe this one record.
    std::unique_ptr<DataSet> data;
    TimeAxis date;
    ValueAxes values;
    GraphPointIndex index;
    GraphCanvas canvas;

    // offset raises every value, so a second record can share the times but draw differently.
    explicit LiveGraph(double offset = 0.0) {
        const int n = 3000;
        std::vector<double> times;
        std::vector<double> v;
        const double start = makeDayNumber(2024, 6, 1, 10, 0, 0);
        for (int i = 0; i < n; ++i) {
            times.push_back(start + i * 12 * kOneSecond);
            // Each value is 20 plus the offset, plus a slow wave of 5 and a fast wiggle of 0.5,
            // rounded to hundredths. For example, i = 0 gives 20.00 plus the offset.
            v.push_back(
                std::round((20.0 + offset + 5.0 * std::sin(i / 150.0) + 0.5 * std::sin(i * 1.7)) * 100) /
                100);
        }
        data = test::makeDataSet(times, {{kKind, v}});
        values.addAndSet(data->channel(1));
        date.setTimeChannel(data->times);
        // 3000 samples 12 seconds apart span 600 minutes, so the 800-minute window leaves room
        // after the last point for the appended samples.
        date.setDisplayDate(start, start + 800 * kOneMinute);
        index.reset(data.get());
        index.followValues(data->channel(1).series()); // as the view does
    }
    ValueAxis& value() { return *values.item(1); }
    // The time at index size(), which is the last point's time.
    double lastTime() const { return data->times.value(data->size()); }
    GraphSources sources(TimeAxis& d, ValueAxis& v) const {
        return {d, v, index, data->channel(1).series(), data->channel(1).kind.title(), QFont()};
    }
    QRegion draw() {
        // The index is brought up to date first, so it covers any samples appended since the last
        // drawing. The returned region is what the canvas repainted.
        index.update();
        return canvas.draw(kSize, kDotsPerMeter, kDotsPerMeter, sources(date, value()));
    }
    // A new drawing of the whole graph, on copies of the axes.
    QImage whole(TimeAxis& d, ValueAxis& v) const {
        QImage image = makeImage();
        GraphRenderer::draw(image, sources(d, v));
        return image;
    }
    void append(double t, double v, double marker) {
        // The third argument gives the sample's marker, which the cases use for a new run.
        auto sample = test::makeDataSet({t}, {{kKind, {v}}}, {marker});
        data->append(*sample);
    }
};

// None means nothing was repainted and Part means under a quarter of the image. Whole means the
// entire image. NotDrawn means the sample is appended without drawing, so the next drawing takes
// it in.
enum class Repaint { None, Part, Whole, NotDrawn };
// Columns places a sample relative to the last point. NextBoundary places it exactly on the next
// column boundary. PastTheEnd places it beyond the window's shown right edge.
enum class Where { Columns, NextBoundary, PastTheEnd };

struct Sample {
    Where where;
    // A fraction below 1 keeps the sample in the last point's column, or in the column it started.
    double columns; // after the last point, in pixel columns (Columns, PastTheEnd)
    double value;
    Repaint repaint;
    double marker = 0.0;
    bool moveWindow = false;  // as the real-time display does when a sample reaches the end
    bool widenValues = false; // the value range taken out to the new value
};

struct AppendCase {
    const char* name;
    std::vector<Sample> samples;
};

TEST(GraphCanvas, AppendedSamplesRepaintAsANewDrawingWould) {
    using enum Where;
    using enum Repaint;
    const AppendCase cases[] = {
        {"one sample a column, inside the window",
         {{Columns, 1, 21.0, Part},
          {Columns, 1, 22.5, Part},
          {Columns, 1, 18.0, Part},
          {Columns, 1, 20, Part}}},
        {"new extremes of the last column",
         {{Columns, 0.1, 26.0, Part}, {Columns, 0.1, 14.0, Part}, {Columns, 0.1, 20.0, Part}}},
        {"a sample exactly on a column boundary, then one in its column",
         {{NextBoundary, 0, 23.0, Part}, {Columns, 0.3, 17.0, Part}}},
        {"a burst of samples, one drawing",
         {{Columns, 1, 21.0, NotDrawn}, {Columns, 1, 24.0, NotDrawn}, {Columns, 1, 16.0, Part}}},
        {"a value far above the value range, the range left",
         {{Columns, 1, 90.0, Part}, {Columns, 1, 20.0, Part}}},
        {"a value above the value range and the range widened to it",
         {{Columns, 1, 40.0, Whole, 0.0, false, true}, {Columns, 1, 20.0, Part}}},
        {"a new run, marker 1", {{Columns, 3, 24.0, Part, 1.0}, {Columns, 1, 19.0, Part}}},
        {"a new run, marker 2, in the last point's column", {{Columns, 0.2, 24.0, Part, 2.0}}},
        {"a gap of many columns", {{Columns, 150, 24.0, Part}, {Columns, 1, 19.0, Part}}},
        {"past the end, the window moved to the sample",
         {{PastTheEnd, 5, 21.0, Whole, 0.0, true}, {Columns, 1, 22.0, Part}}},
        {"past the end, the window left: the line leaves to the first one only",
         {{PastTheEnd, 5, 21.0, Part}, {Columns, 1, 25.0, None}}},
    };
    for (const AppendCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new graph whose first drawing covers the whole image.
        LiveGraph g;
        ASSERT_EQ(g.draw(), QRegion(QRect(QPoint(0, 0), kSize))) << "the first drawing is whole";
        for (std::size_t i = 0; i < c.samples.size(); ++i) {
            SCOPED_TRACE("sample " + std::to_string(i + 1));
            const Sample& s = c.samples[i];
            // One pixel column's duration in days. All the sample times are built from it.
            const double column = g.date.daysPerPixel;
            double t = g.lastTime() + s.columns * column;
            if (s.where == NextBoundary)
                t = g.date.paddedLeft +
                    (std::floor((g.lastTime() - g.date.paddedLeft) / column) + 1.0) * column;
            else if (s.where == PastTheEnd)
                t = g.date.shownRight + s.columns * column;
            g.append(t, s.value, s.marker);
            // Moves the window so the sample sits one tenth into the unchanged span.
            if (s.moveWindow) g.date.setDisplayDate(t - g.date.span() / 10, t + g.date.span() * 0.9);
            // Widens the value range from the channel's converted minimum up to the new value.
            if (s.widenValues)
                g.value().setValueRangeWithMargin(g.data->channel(1).convertedMinimum(), s.value);
            if (s.repaint == NotDrawn) continue;

            const QRegion changed = g.draw();
            // The reference is drawn on copies, so the canvas's own axes stay untouched. The shown
            // points and the average are then compared between the two.
            TimeAxis date = g.date;
            ValueAxis value = g.value();
            const QImage whole = g.whole(date, value);
            EXPECT_TRUE(g.canvas.image() == whole) << difference(g.canvas.image(), whole);
            EXPECT_EQ(g.date.shownStartPoint, date.shownStartPoint);
            EXPECT_EQ(g.date.shownEndPoint, date.shownEndPoint);
            EXPECT_EQ(g.value().shownMinimumPoint, value.shownMinimumPoint);
            EXPECT_EQ(g.value().shownMaximumPoint, value.shownMaximumPoint);
            EXPECT_EQ(g.value().shownAverage, value.shownAverage);
            switch (s.repaint) {
            case None:
                EXPECT_TRUE(changed.isEmpty());
                break;
            case Part:
                EXPECT_FALSE(changed.isEmpty());
                // Part must be under a quarter of 800 by 300, which is fewer than 60000 pixels.
                EXPECT_LT(area(changed), kSize.width() * kSize.height() / 4);
                break;
            case Whole:
                EXPECT_EQ(changed, QRegion(QRect(QPoint(0, 0), kSize)));
                break;
            case NotDrawn:
                break;
            }
        }
    }
}

TEST(GraphCanvas, AnotherRecordInTheSameRangesIsDrawnAnew) {
    LiveGraph g;
    g.draw();
    // A record with the same times raised by 3 is swapped in. The old record goes away with
    // higher, and the index is reset to the new one.
    LiveGraph higher(3.0);
    g.data.swap(higher.data);
    g.index.reset(g.data.get());
    // The ranges are unchanged, yet the canvas must repaint all of it.
    EXPECT_EQ(g.draw(), QRegion(QRect(QPoint(0, 0), kSize)));
    TimeAxis date = g.date;
    ValueAxis value = g.value();
    const QImage whole = g.whole(date, value);
    EXPECT_TRUE(g.canvas.image() == whole) << difference(g.canvas.image(), whole);
}

// The view keeps its graphs' drawings across real-time samples and hands the
// pictures what a new drawing would show.
TEST_F(GraphWidgetTest, SamplesInTheViewShowAsANewDrawing) {
    // A graph 12000 by 6000 twips with one temperature channel.
    open({kKind}, 12000, 6000);
    // The time window is widened by 100 minutes, so the appended samples fall inside it.
    graph->showTimeRange(shownLeft(), shownRight() + 100 * kOneMinute);
    graph->flushRedraw();
    for (int i = 1; i <= 5; ++i) {
        // Samples one minute apart after the last point, with values 14, 18, 22, 26 and 30.
        auto sample = test::makeDataSet({times.back() + i * kOneMinute}, {{kKind, {10.0 + 4 * i}}}, {0.0});
        data->append(*sample);
        graph->flushRedraw();
        const QImage& shown = pictureOf(1)->image();
        // The reference image gets the size and resolution of the shown picture.
        QImage whole(shown.size(), QImage::Format_RGB32);
        whole.setDotsPerMeterX(shown.dotsPerMeterX());
        whole.setDotsPerMeterY(shown.dotsPerMeterY());
        // graphDraw makes a whole new drawing of graph 1 into the reference.
        graph->graphDraw(1, whole);
        EXPECT_TRUE(shown == whole) << "sample " << i << ": " << difference(shown, whole);
        // The value axis holds the same image as the picture.
        EXPECT_TRUE(axis(1).image == shown);
    }
}

} // namespace
} // namespace talix
