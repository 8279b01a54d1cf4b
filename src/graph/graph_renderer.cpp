/*
 * Renders the graph into an RGB32 image. draw first has scale set both axes from the image size
 * and the label font's metrics, which yields the GraphFrame. reduceTrace then thins the points to
 * a trace, and takeVisiblePoints stores the visible range and statistics back in the axes. paint
 * fills the background, draws grid and trace pixel by pixel within a band around the data area,
 * and only then begins a QPainter for the labels, title and statistics. The zoom rectangle and
 * readout are drawn afterwards on a painter the caller supplies.
 */
#include "graph/graph_renderer.h"

#include "core/format.h"
#include "core/texts.h"
#include "data/chunked_series.h"
#include "graph/graph_axis_labels.h"
#include "graph/graph_label_cache.h"
#include "graph/graph_point_index.h"
#include "graph/graph_raster.h"
#include "graph/graph_trace.h"
#include "graph/time_axis.h"
#include "graph/value_axis.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace talix {

namespace {

// A text in the painter's font with the top of its line at `top`, shaped once by the cache.
void drawTextAt(QPainter& p, GraphLabelCache& labels, const QFontMetricsF& fm, double left, double top,
                const QString& text) {
    // The cache places text by its baseline, so the line's top is moved down by the ascent.
    labels.draw(p, QPointF(left, top + fm.ascent()), text);
}

// Bundles what the drawing steps share. The raster writes pixels limited to the band, while clip
// limits the painter's texts.
struct DrawContext {
    QPainter& p;
    GraphRaster& raster; // kept to the data area and its band
    const GraphSources& s;
    const GraphFrame& frame;
    const QFontMetricsF& fm;
    GraphLabelCache& labels;
    QRect clip;  // the pixels painted
    QRectF data; // the data area in pixels
    QRect edges; // the same in whole pixels
};

// Each value tick becomes a row across the data area and each date tick a column down it. Times
// are made relative to frame.base before conversion, as in every toPixel call here.
void drawGrid(DrawContext& c) {
    const QRgb grid = GraphRenderer::grid().rgb();
    for (double v : c.s.value.dataTicks())
        c.raster.xorRow(GraphRaster::pixelOf(c.frame.toPixel(0.0, v).y()), c.edges.left(), c.edges.right(),
                        grid);
    for (double t : c.s.date.dateTicks())
        c.raster.xorColumn(GraphRaster::pixelOf(c.frame.toPixel(t - c.frame.base, 0.0).x()), c.edges.top(),
                           c.edges.bottom(), grid);
}

// A trace's vertices in pixels, line by line.
struct TracePixels {
    std::vector<QPointF> points;
    // Example: lines of 3 and 2 vertices give ends 3 and 5, so the second line is points[3..5).
    std::vector<std::size_t> lineEnds; // past the last point of each line
    std::vector<QPointF> dots;
};

// forEachRun over a single point hands over the address of its value. Indexes past the end are
// ignored.
void prefetchPoint(const ChunkedSeries& series, std::size_t point) {
    if (point < series.size())
        series.forEachRun(point, point + 1,
                          [](const double* v, std::size_t, std::size_t) { __builtin_prefetch(v); });
}

TracePixels tracePixels(const GraphSources& s, const GraphFrame& frame, const GraphTrace& trace) {
    TracePixels pixels;
    // The vertices lie apart in memory: their reads are asked for a few
    // vertices ahead, and values the reduction had at hand are not read again.
    constexpr std::size_t kAhead = 8;
    for (std::size_t l = 0; l < trace.lines.size(); ++l) {
        const std::vector<std::size_t>& line = trace.lines[l];
        const std::vector<double>* known = l < trace.lineValues.size() ? &trace.lineValues[l] : nullptr;
        // NaN marks a value the reduction did not keep, and that value is then read from the
        // series.
        auto valueAt = [&](std::size_t k) { return known && k < known->size() ? (*known)[k] : NAN; };
        for (std::size_t k = 0; k < line.size(); ++k) {
            // With kAhead 8, handling vertex 0 asks for vertex 8's time, and also its value when
            // that value is not known.
            if (k + kAhead < line.size()) {
                prefetchPoint(*s.index.times(), line[k + kAhead]);
                if (std::isnan(valueAt(k + kAhead))) prefetchPoint(s.values, line[k + kAhead]);
            }
            double value = valueAt(k);
            if (std::isnan(value)) value = s.values.value(line[k]);
            pixels.points.push_back(frame.toPixel(s.index.time(line[k]) - frame.base, value));
        }
        pixels.lineEnds.push_back(pixels.points.size());
    }
    // Lone points are placed from their series values, since no known values are kept for them.
    for (std::size_t point : trace.dots)
        pixels.dots.push_back(frame.toPixel(s.index.time(point) - frame.base, s.values.value(point)));
    return pixels;
}

void drawTrace(DrawContext& c, const TracePixels& pixels) {
    const QRgb colour = GraphRenderer::trace().rgb();
    std::size_t from = 0;
    for (std::size_t end : pixels.lineEnds) {
        // A line of one vertex comes out as a single dot in polyline.
        c.raster.polyline(pixels.points.data() + from, end - from, colour);
        from = end;
    }
    for (QPointF dot : pixels.dots)
        c.raster.dot(dot, colour);
}

// The font is set before the advances are taken, because the cache measures in the painter's font.
// Right-anchored labels end at x, and all other labels are centred on it.
void drawLabels(DrawContext& c) {
    c.p.setFont(c.frame.labelFont);
    c.p.setPen(GraphRenderer::foreground());
    placeAxisLabels(c.s, c.frame, c.fm.height(), c.clip,
                    [&c](const QString& text, double x, double top, LabelAnchor anchor) {
                        const double advance = c.labels.advance(c.p, text);
                        drawTextAt(c.p, c.labels, c.fm,
                                   anchor == LabelAnchor::Right ? x - advance : x - advance / 2.0, top, text);
                    });
}

void drawTitle(QPainter& p, GraphLabelCache& labels, const GraphSources& s, QPaintDevice* device,
               const QRect& clip) {
    // The title uses kTitlePoints in the base font and is indented by the width of an 'A'. It is
    // skipped when mayReach reports that the clip misses its line.
    QFont font = s.baseFont;
    font.setPointSizeF(GraphRenderer::kTitlePoints);
    const QFontMetricsF fm(font, device);
    if (!mayReach(clip, 0.0, fm.height())) return;
    p.setFont(font);
    p.setPen(GraphRenderer::foreground());
    drawTextAt(p, labels, fm, fm.horizontalAdvance(QLatin1Char('A')), 0.0, s.title);
}

} // namespace

QString GraphRenderer::statisticsText(const GraphSources& s) {
    const ValueAxis& v = s.value;
    // Zero stands for no shown minimum point, and the statistics line is then left empty.
    if (v.shownMinimumPoint == 0) return {};
    const QString format = Texts::twoDecimalPattern();
    auto valueAt = [&](int point) {
        // Shown points are 1-based, so one is taken off to read the series.
        return shownNumberText(s.values.value(static_cast<std::size_t>(point - 1)), format);
    };
    const QString gap = QStringLiteral("    ");
    return Texts::minimum() + QLatin1Char(' ') + valueAt(v.shownMinimumPoint) + gap + Texts::maximum() +
           QLatin1Char(' ') + valueAt(v.shownMaximumPoint) + gap + Texts::average() + QLatin1Char(' ') +
           shownNumberText(v.shownAverage, format);
}

namespace {

// The statistics line right-aligned at the data area's right edge, in the top line.
QPointF statisticsPlace(const GraphFrame& frame, const QFontMetricsF& fm, const QString& text) {
    // The text's right end is placed at the data area's right edge.
    return {frame.dataRectPixels().right() - fm.horizontalAdvance(text), 0.0};
}

void drawStatistics(DrawContext& c) {
    if (!mayReach(c.clip, 0.0, c.fm.height(), c.data.right())) return;
    const QString text = GraphRenderer::statisticsText(c.s);
    if (text.isEmpty()) return;
    c.p.setFont(c.frame.labelFont);
    c.p.setPen(GraphRenderer::foreground());
    // Placed as statisticsPlace places it, with the advance the cache keeps.
    drawTextAt(c.p, c.labels, c.fm, c.data.right() - c.labels.advance(c.p, text), 0.0, text);
}

} // namespace

GraphFrame GraphRenderer::draw(QImage& image, const GraphSources& s) {
    // A fresh cache shapes every text anew; callers that redraw often pass their own cache to the
    // other overload.
    GraphLabelCache labels;
    return draw(image, s, labels);
}

GraphFrame GraphRenderer::draw(QImage& image, const GraphSources& s, GraphLabelCache& labels) {
    // With no points or no image an empty frame is returned and nothing is drawn.
    if (s.index.size() < 1 || image.isNull()) return {};
    // GraphRaster writes 32-bit pixels directly, so the image is converted first.
    if (image.format() != QImage::Format_RGB32) image = image.convertToFormat(QImage::Format_RGB32);
    const GraphFrame frame = scale(image, s);
    GraphTrace trace;
    // size + 1 is the "no visible points" start, and it stays in place when the frame is invalid
    // and no trace is reduced.
    trace.startPoint = s.index.size() + 1;
    if (frame.valid) trace = reduceTrace(s.index, s.values, traceRequest(s.date));
    takeVisiblePoints(s, trace);
    paint(image, s, frame, trace, image.rect(), labels);
    return frame;
}

GraphFrame GraphRenderer::scale(const QImage& image, const GraphSources& s) {
    return scale(image.size(), &image, s);
}

GraphFrame GraphRenderer::scale(QSize size, const QPaintDevice* metrics, const GraphSources& s) {
    TimeAxis& date = s.date;
    ValueAxis& value = s.value;
    const double width = size.width();
    const double height = size.height();

    // The base time is the window's middle, and pixel positions are computed from times relative
    // to it.
    date.baseTime = (date.shownLeft + date.shownRight) / 2.0;
    QFont labelFont = s.baseFont;
    labelFont.setPointSizeF(kLabelPoints);
    const QFontMetricsF fm(labelFont, metrics);
    // The time scale is given the width of an 'A' and the time grid the width of an empty date
    // box. The value scale and value grid are both given the line height.
    date.setTimeScale(width, fm.horizontalAdvance(QLatin1Char('A')));
    date.setTimeGrid(width, fm.horizontalAdvance(Texts::emptyDateBox()));
    value.setValueScale(height, fm.height());
    value.setValueGrid(height, fm.height()); // a line of "0123456789" (Texts::digits())

    GraphFrame frame = GraphFrame::fromAxes(date, value);
    frame.labelFont = labelFont;
    frame.lineHeight = fm.height();
    return frame;
}

GraphTraceRequest GraphRenderer::traceRequest(const TimeAxis& date) {
    return {date.shownLeft, date.shownRight, date.paddedLeft, date.daysPerPixel};
}

void GraphRenderer::takeVisiblePoints(const GraphSources& s, const GraphTrace& trace) {
    s.date.shownStartPoint = trace.startPoint;
    s.date.shownEndPoint = trace.endPoint;
    // The statistics are reset before being set, so a trace with no visible points leaves none
    // behind.
    s.value.resetShownStatistics();
    s.value.setShownStatistics(trace.visible);
}

void GraphRenderer::paint(QImage& image, const GraphSources& s, const GraphFrame& frame,
                          const GraphTrace& trace, const QRect& clip, GraphLabelCache& labels) {
    // The trace's vertices are read before the fill, which pushes them out of the cache.
    const TracePixels pixels = frame.valid ? tracePixels(s, frame, trace) : TracePixels();
    GraphRaster raster(image, clip);
    // The fill covers the whole image, but this raster confines it to the clip.
    raster.fill(0, 0, image.width() - 1, image.height() - 1, background().rgb());
    QPainter p;
    if (frame.valid) {
        // Lines and boxes pixel by pixel first, then the texts with the painter.
        const QFontMetricsF fm(frame.labelFont, &image);
        const QRectF data = frame.dataRectPixels();
        const QRect edges(QPoint(GraphRaster::pixelOf(data.left()), GraphRaster::pixelOf(data.top())),
                          QPoint(GraphRaster::pixelOf(data.right()), GraphRaster::pixelOf(data.bottom())));
        // The grid and the trace are kept to the data area and a band one
        // pixel wide around it: the margins stay background.
        const QRect band = edges.adjusted(-1, -1, 1, 1).intersected(clip);
        GraphRaster inner(image, band);
        DrawContext c{p, inner, s, frame, fm, labels, clip, data, edges};
        // An empty band means the clip lies wholly in the margins, so grid and trace are skipped.
        if (!band.isEmpty()) {
            drawGrid(c);
            drawTrace(c, pixels);
        }
        // The painter begins only after the raster has written its pixels, and its clip keeps the
        // texts within the same pixels.
        p.begin(&image);
        p.setClipRect(clip);
        drawLabels(c);
        drawTitle(p, labels, s, &image, clip);
        drawStatistics(c);
    } else {
        // A picture too small for the margins, or a range of no width: the title only.
        p.begin(&image);
        p.setClipRect(clip);
        drawTitle(p, labels, s, &image, clip);
    }
}

// The same place drawStatistics uses, widened by 2 pixels on each side and cut to the image. It is
// empty when the frame is invalid or there is no statistics text.
QRect GraphRenderer::statisticsArea(const QImage& image, const GraphSources& s, const GraphFrame& frame) {
    if (!frame.valid) return {};
    const QString text = statisticsText(s);
    if (text.isEmpty()) return {};
    const QFontMetricsF fm(frame.labelFont, &image);
    const QPointF place = statisticsPlace(frame, fm, text);
    // The glyphs' bounds at the baseline, a little wider for their placing between pixels.
    const QRectF ink = fm.boundingRect(text).translated(place.x(), place.y() + fm.ascent());
    return ink.toAlignedRect().adjusted(-2, -2, 2, 2).intersected(image.rect());
}

// from and to are in data coordinates. An invalid rectangle is drawn in the warning colour and
// crossed by both diagonals.
void GraphRenderer::drawZoomRectangle(QPainter& p, const GraphFrame& frame, QPointF from, QPointF to,
                                      bool valid) {
    if (!frame.valid) return;
    const QPointF a = frame.toPixel(from.x(), from.y());
    const QPointF b = frame.toPixel(to.x(), to.y());
    p.setPen(QPen(valid ? foreground() : warning(), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(a, b).normalized());
    if (!valid) {
        p.drawLine(a, b);
        p.drawLine(QPointF(a.x(), b.y()), QPointF(b.x(), a.y()));
    }
}

void GraphRenderer::drawReadout(QPainter& p, const GraphFrame& frame, const QString& text, QPointF point) {
    if (!frame.valid) return;
    const QFontMetricsF fm(frame.labelFont, p.device());
    const double right = frame.toPixel(frame.right, 0.0).x();
    p.setFont(frame.labelFont);
    p.setPen(foreground());
    // The readout is right-aligned at the frame's right edge, in the second text line below the
    // top.
    p.drawText(QPointF(right - fm.horizontalAdvance(text), fm.height() + fm.ascent()), text);
    // The point is marked only when its value lies between the frame's bottom and top. The thin
    // pen is restored afterwards.
    if (point.y() >= frame.bottom && point.y() <= frame.top) {
        p.setPen(QPen(warning(), 3));
        p.drawPoint(frame.toPixel(point.x(), point.y()));
        p.setPen(QPen(foreground(), 1));
    }
}

} // namespace talix
