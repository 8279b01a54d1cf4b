// What a drawing of one graph contains: colours and drawing order, the break of
// the trace at run starts, the statistics of the visible points.
#include "support/graph_test_data.h"
#include "core/texts.h"
#include "graph/graph_label_cache.h"
#include "graph/graph_point_index.h"
#include "graph/graph_renderer.h"
#include "graph/time_axis.h"
#include "graph/value_axes.h"

#include "support/qt_gui_print_to.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

namespace talix {
namespace {

using test::makeDataSet;

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kGrid = qRgb(80, 80, 80);
const QRgb kCyan = qRgb(0, 255, 255);

struct Drawing {
    std::unique_ptr<DataSet> data;
    TimeAxis date;
    ValueAxes values;
    GraphPointIndex index;
    QImage image{800, 300, QImage::Format_RGB32};
    GraphFrame frame;

    void draw() {
        index.reset(data.get());
        frame = GraphRenderer::draw(image, {date, *values.item(1), index, data->channel(1).series(),
                                            data->channel(1).kind.title(), QFont()});
    }
    template <typename Match> int count(QRect area, Match match) const {
        int count = 0;
        area = area.intersected(image.rect());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += match(image.pixel(x, y)) ? 1 : 0;
        return count;
    }
    int countColour(QRect area, QRgb colour) const {
        return count(area, [colour](QRgb p) { return p == colour; });
    }
    // Text is drawn smoothed: white letters show as bright grey to white.
    int countText(QRect area) const {
        return count(area,
                     [](QRgb p) { return qRed(p) > 160 && qRed(p) == qGreen(p) && qGreen(p) == qBlue(p); });
    }
    QPoint pixel(double t, double v) const { return frame.toPixel(t - frame.base, v).toPoint(); }
};

std::unique_ptr<Drawing> makeDrawing(const std::vector<double>& times, const std::vector<double>& values,
                                     const std::vector<double>& markers = {}) {
    auto d = std::make_unique<Drawing>();
    d->data = makeDataSet(times, {{ChannelKind::kTemperatureC, values}}, markers);
    d->values.addAndSet(d->data->channel(1));
    d->date.setTimeChannel(d->data->times);
    return d;
}

TEST(GraphDrawing, BlackBackgroundGreyXorGridCyanTraceWhiteLabels) {
    // A flat trace at 10.55, between the grid lines of 10 and 12 (step 2).
    auto d = makeDrawing(test::minuteTimes(121), std::vector<double>(121, 10.55));
    d->values.item(1)->setValueRangeWithMargin(3.0, 18.0);
    d->draw();
    ASSERT_TRUE(d->frame.valid);
    ASSERT_EQ(d->values.item(1)->gridStep, 2.0);
    const QRect data = d->frame.dataRectPixels().toRect();
    EXPECT_EQ(d->image.pixel(0, d->image.height() - 1), kBlack);

    // A horizontal grid line: its row holds grey across the data area.
    const int row = d->pixel(d->date.shownLeft, 12.0).y();
    int gridRow = -1;
    for (int y = row - 1; y <= row + 1; ++y)
        if (d->countColour(QRect(data.left(), y, data.width(), 1), kGrid) > data.width() / 2) gridRow = y;
    ASSERT_GE(gridRow, 0);
    // A vertical grid line (a tick of the time grid), and where both cross: XOR cancels.
    const std::vector<double> ticks = d->date.dateTicks();
    ASSERT_FALSE(ticks.empty());
    const int column = d->pixel(ticks.front(), 0.0).x();
    int gridColumn = -1;
    for (int x = column - 1; x <= column + 1; ++x)
        if (d->countColour(QRect(x, data.top(), 1, data.height()), kGrid) > data.height() / 2) gridColumn = x;
    ASSERT_GE(gridColumn, 0);
    EXPECT_EQ(d->image.pixel(gridColumn, gridRow), kBlack);

    // The trace, and labels in the left margin and below the data area.
    EXPECT_GT(d->countColour(data, kCyan), data.width() / 2);
    EXPECT_GT(d->countText(QRect(0, data.top(), data.left() - 2, data.height())), 0);
    EXPECT_GT(d->countText(QRect(0, data.bottom() + 2, d->image.width(), 100)), 0);
    // The time labels' second line ends above the bottom edge: nothing of it is cut.
    EXPECT_EQ(d->countText(QRect(0, d->image.height() - 3, d->image.width(), 3)), 0);
    // Margins: the grid and the trace end at the data area's one-pixel band.
    EXPECT_EQ(d->image.pixel(data.left() - 3, gridRow), kBlack);
    EXPECT_EQ(d->image.pixel(data.right() + 3, gridRow), kBlack);
    const QPoint trace = d->pixel(d->date.shownRight, 10.55);
    EXPECT_EQ(d->image.pixel(trace.x() + 3, trace.y()), kBlack);
}

TEST(GraphDrawing, ARangeRightOfTheDataDrawsNoTraceNoStatisticsButLabelsAndTitle) {
    auto d = makeDrawing(test::minuteTimes(60), std::vector<double>(60, 20.0));
    d->date.setDisplayDate(d->index.size() + makeDayNumber(2024, 6, 2), makeDayNumber(2024, 6, 3));
    d->draw();
    EXPECT_EQ(d->countColour(d->image.rect(), kCyan), 0);
    EXPECT_EQ(d->values.item(1)->shownMinimumPoint, 0);
    EXPECT_EQ(d->date.shownStartPoint, 61);
    EXPECT_EQ(d->date.shownEndPoint, 0);
    const QRect data = d->frame.dataRectPixels().toRect();
    EXPECT_GT(d->countText(QRect(0, 0, data.left() + 60, data.top() - 1)), 0) << "title";
    EXPECT_GT(d->countText(QRect(0, data.bottom() + 2, d->image.width(), 100)), 0) << "time labels";
}

TEST(GraphDrawing, TheTraceBreaksBeforeARunStart) {
    // Run 1 at 10 for ten minutes, then after a gap of ten minutes run 2 at 30.
    std::vector<double> times = test::minuteTimes(11);
    const std::vector<double> later = test::minuteTimes(11, times.back() + 10 * kOneMinute);
    times.insert(times.end(), later.begin(), later.end());
    std::vector<double> values(11, 10.0);
    values.insert(values.end(), 11, 30.0);
    struct Case {
        double marker; // of the first point of the second run
        bool joined;
    } const cases[] = {{0.0, true}, {1.0, false}, {2.0, false}};
    for (const auto& c : cases) {
        std::vector<double> markers(22, 0.0);
        markers[0] = 1.0;
        markers[11] = c.marker;
        auto d = makeDrawing(times, values, markers);
        d->draw();
        const QPoint end = d->pixel(times[10], 10.0);
        const QPoint start = d->pixel(times[11], 30.0);
        const QRect gap(end.x() + 3, start.y() - 2, start.x() - end.x() - 6, end.y() - start.y() + 4);
        EXPECT_EQ(d->countColour(gap, kCyan) > 0, c.joined) << "marker " << c.marker;
        EXPECT_EQ(d->image.pixel(start), kCyan) << "the run start is drawn, marker " << c.marker;
    }
}

TEST(GraphDrawing, StatisticsOfTheVisiblePoints) {
    // Values 1..100 a minute apart; the range shows points 21..40 (one more on each side is drawn).
    std::vector<double> values;
    for (int i = 1; i <= 100; ++i)
        values.push_back(i);
    const std::vector<double> times = test::minuteTimes(100);
    auto d = makeDrawing(times, values);
    d->date.setDisplayDate(times[20], times[39]);
    d->draw();
    const ValueAxis& v = *d->values.item(1);
    EXPECT_EQ(v.shownMinimumPoint, 21);
    EXPECT_EQ(v.shownMaximumPoint, 40);
    EXPECT_DOUBLE_EQ(v.shownAverage, 30.5);
    EXPECT_EQ(d->date.shownStartPoint, 21);
    EXPECT_EQ(d->date.shownEndPoint, 40);
}

TEST(GraphDrawing, ExtremeValuesFarOutsideTheRangeAreClippedNotLost) {
    // A spike far beyond the range: the lines to it still rise out of the data area
    // (steeply, from the points beside it).
    const std::vector<double> times = test::minuteTimes(3);
    auto d = makeDrawing(times, {10.0, 1e9, 10.0});
    d->values.item(1)->setValueRangeWithMargin(9.0, 11.0);
    d->draw();
    const QRect data = d->frame.dataRectPixels().toRect();
    for (double t : {times[0], times[2]}) {
        const QPoint foot = d->pixel(t, 10.0);
        EXPECT_GE(d->countColour(QRect(foot.x() - 2, data.top(), 5, foot.y() - data.top()), kCyan),
                  foot.y() - data.top() - 2);
    }
}

TEST(GraphDrawing, NothingIsDrawnWithoutAPoint) {
    auto d = makeDrawing({}, {});
    d->image.fill(Qt::green);
    d->draw();
    EXPECT_FALSE(d->frame.valid);
    EXPECT_EQ(d->image.pixel(10, 10), qRgb(0, 255, 0));
}

TEST(GraphLabels, ShapedOnceTheyDrawThePixelsOfDrawText) {
    // Labels, a date, the title and a statistics line (other scripts, a
    // fallback font) at whole and fractional places, from a cold and a warm cache.
    const QString texts[] = {QStringLiteral("-12.5"), QStringLiteral("2024/06/01"),
                             QStringLiteral("10:30:00"), QStringLiteral("Temperature [\u00b0C]"),
                             Texts::minimum() + QStringLiteral(" 10.55    ") + Texts::average() +
                                 QStringLiteral(" 10.55")};
    const QPointF places[] = {{4.0, 20.0}, {4.3, 20.6}, {17.5, 21.25}, {9.875, 19.1}};
    QFont label;
    label.setPointSizeF(GraphRenderer::kLabelPoints);
    QFont title;
    title.setPointSizeF(GraphRenderer::kTitlePoints);
    GraphLabelCache labels;
    auto image = [] {
        QImage image(400, 40, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        image.fill(kBlack);
        return image;
    };
    for (const QFont& font : {label, title}) {
        for (const QString& text : texts) {
            for (const QPointF place : places) {
                SCOPED_TRACE(text.toStdString());
                QImage expected = image();
                QImage cold = image();
                QImage warm = image();
                double advance = 0.0;
                for (QImage* target : {&expected, &cold, &warm}) {
                    QPainter p(target);
                    p.setFont(font);
                    p.setPen(Qt::white);
                    if (target == &expected)
                        p.drawText(place, text);
                    else
                        labels.draw(p, place, text);
                    advance = labels.advance(p, text);
                }
                ASSERT_NE(expected, image()) << "the text shows";
                EXPECT_EQ(cold, expected);
                EXPECT_EQ(warm, expected);
                EXPECT_DOUBLE_EQ(advance, QFontMetricsF(font, &expected).horizontalAdvance(text));
            }
        }
    }
    // One layout a text and font: the cache holds each once.
    EXPECT_EQ(labels.size(), 10);
}

} // namespace
} // namespace talix
