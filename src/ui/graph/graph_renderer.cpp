/*
 * Draws one graph into an RGB32 image. draw lays out the time and value axes from the label font
 * measured on the image and builds the frame that maps data to pixels. Grid, trace and margins are
 * then written pixel by pixel through GraphRaster, and only after that does a painter add labels,
 * title and statistics. draw also updates the axes it is given: the base time, the first and last
 * shown point and the shown statistics. The zoom rectangle and readout are drawn over a finished
 * image with the frame that draw returned.
 */
#include "ui/graph/graph_renderer.h"

#include "core/format.h"
#include "core/texts.h"
#include "data/chunked_series.h"
#include "ui/graph/graph_point_index.h"
#include "ui/graph/graph_raster.h"
#include "ui/graph/graph_trace.h"
#include "ui/graph/time_axis.h"
#include "ui/graph/value_axis.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace talix {

namespace {

// `top` is the top of the text; adding the ascent gives the baseline drawText expects.
void drawTextAt(QPainter& p, const QFontMetricsF& fm, double left, double top, const QString& text) {
    p.drawText(QPointF(left, top + fm.ascent()), text);
}

struct DrawContext {
    QPainter& p;
    GraphRaster& raster;
    const GraphSources& s;
    const GraphFrame& frame;
    const QFontMetricsF& fm;
    QRectF data; // the data area in pixels
    // Its edges as whole pixels.
    int left;
    int top;
    int right;
    int bottom;
};

// The frame measures time from frame.base, so tick times are shifted by it before mapping. Grid
// lines are XORed onto the raster.
void drawGrid(DrawContext& c) {
    const QRgb grid = GraphRenderer::grid().rgb();
    for (double v : c.s.value.dataTicks())
        c.raster.xorRow(GraphRaster::pixelOf(c.frame.toPixel(0.0, v).y()), c.left, c.right, grid);
    for (double t : c.s.date.dateTicks())
        c.raster.xorColumn(GraphRaster::pixelOf(c.frame.toPixel(t - c.frame.base, 0.0).x()), c.top, c.bottom,
                           grid);
}

// Reduces the points to those that matter per pixel column and stores the first and last shown
// point in the date axis. Each line is drawn as a polyline and each run start as a dot. The
// statistics of the visible points go to the value axis.
void drawTrace(DrawContext& c) {
    TimeAxis& date = c.s.date;
    const GraphTraceRequest request{date.shownLeft, date.shownRight, date.paddedLeft, date.daysPerPixel};
    const GraphTrace trace = reduceTrace(c.s.index, c.s.values, request);
    date.shownStartPoint = trace.startPoint;
    date.shownEndPoint = trace.endPoint;

    auto pixelOf = [&](std::size_t point) {
        return c.frame.toPixel(c.s.index.time(point) - c.frame.base, c.s.values.value(point));
    };
    const QRgb colour = GraphRenderer::trace().rgb();
    std::vector<QPointF> points;
    for (const auto& line : trace.lines) {
        points.clear();
        for (std::size_t point : line)
            points.push_back(pixelOf(point));
        c.raster.polyline(points, colour);
    }
    for (std::size_t point : trace.dots)
        c.raster.dot(pixelOf(point), colour);
    c.s.value.setShownStatistics(trace.visible);
}

// Example: a data area with top 50 is cleared from row 0 down to row 48, leaving row 49 as the
// band. Grid and trace pixels that spilled past the data area are erased this way.
void drawMargins(DrawContext& c, int width, int height) {
    // Everything outside the data area but a band one pixel wide around it.
    const QRgb background = GraphRenderer::background().rgb();
    c.raster.fill(0, 0, width - 1, c.top - 2, background);
    c.raster.fill(0, c.bottom + 2, width - 1, height - 1, background);
    c.raster.fill(0, 0, c.left - 2, height - 1, background);
    c.raster.fill(c.right + 2, 0, width - 1, height - 1, background);
}

void drawLabels(DrawContext& c) {
    c.p.setFont(c.frame.labelFont);
    c.p.setPen(GraphRenderer::foreground());
    const double line = c.fm.height();
    for (double v : c.s.value.dataTicks()) {
        const QString label = c.s.value.valueLabel(v);
        const double y = c.frame.toPixel(0.0, v).y();
        // Each value label is right-aligned to the left edge of the data area and centred
        // vertically on its tick.
        drawTextAt(c.p, c.fm, c.data.left() - c.fm.horizontalAdvance(label), y - line / 2.0, label);
    }
    // The date and the time of day of a tick, from the date-time format "yyyy/mm/dd hh:nn:ss".
    const QString dateTime = Texts::dateTimePattern();
    // With no space, indexOf gives -1: left(-1) and mid(0) then both return the whole pattern.
    const qsizetype space = dateTime.indexOf(QLatin1Char(' '));
    const QString datePattern = dateTime.left(space);
    const QString timePattern = dateTime.mid(space + 1);
    for (double t : c.s.date.dateTicks()) {
        const double x = c.frame.toPixel(t - c.frame.base, 0.0).x();
        const QString day = formatDate(t, datePattern);
        const QString time = formatDate(t, timePattern);
        // The date line starts 0.2 line below the data area and the time line one line lower, each
        // centred on its tick.
        drawTextAt(c.p, c.fm, x - c.fm.horizontalAdvance(day) / 2.0, c.data.bottom() + 0.2 * line, day);
        drawTextAt(c.p, c.fm, x - c.fm.horizontalAdvance(time) / 2.0, c.data.bottom() + 1.2 * line, time);
    }
}

void drawTitle(QPainter& p, const GraphSources& s, QPaintDevice* device) {
    QFont font = s.baseFont;
    font.setPointSizeF(GraphRenderer::kTitlePoints);
    const QFontMetricsF fm(font, device);
    p.setFont(font);
    p.setPen(GraphRenderer::foreground());
    // The title is indented by the width of one 'A'.
    drawTextAt(p, fm, fm.horizontalAdvance(QLatin1Char('A')), 0.0, s.title);
}

void drawStatistics(DrawContext& c) {
    const ValueAxis& v = c.s.value;
    // Point numbers count from 1; 0 means no point is visible, and then no statistics are drawn.
    if (v.shownMinimumPoint == 0) return;
    const QString format = Texts::twoDecimalPattern();
    auto valueAt = [&](int point) {
        return formatNumber(c.s.values.value(static_cast<std::size_t>(point - 1)), format);
    };
    const QString gap = QStringLiteral("    ");
    const QString text = Texts::minimum() + QLatin1Char(' ') + valueAt(v.shownMinimumPoint) + gap +
                         Texts::maximum() + QLatin1Char(' ') + valueAt(v.shownMaximumPoint) + gap +
                         Texts::average() + QLatin1Char(' ') + formatNumber(v.shownAverage, format);
    c.p.setFont(c.frame.labelFont);
    c.p.setPen(GraphRenderer::foreground());
    // Right-aligned to the data area's right edge, on the top line of the image.
    drawTextAt(c.p, c.fm, c.data.right() - c.fm.horizontalAdvance(text), 0.0, text);
}

} // namespace

GraphFrame GraphRenderer::draw(QImage& image, const GraphSources& s) {
    // With no points or no image, the image is left as it is and a default frame is returned.
    if (s.index.size() < 1 || image.isNull()) return {};
    // GraphRaster writes RGB32 pixels directly.
    if (image.format() != QImage::Format_RGB32) image = image.convertToFormat(QImage::Format_RGB32);
    TimeAxis& date = s.date;
    ValueAxis& value = s.value;
    const double width = image.width();
    const double height = image.height();

    // The midpoint of the shown range becomes the frame's base time.
    date.baseTime = (date.shownLeft + date.shownRight) / 2.0;
    QFont labelFont = s.baseFont;
    labelFont.setPointSizeF(kLabelPoints);
    const QFontMetricsF fm(labelFont, &image);
    date.setTimeScale(width, fm.horizontalAdvance(QLatin1Char('A')));
    date.setTimeGrid(width, fm.horizontalAdvance(Texts::emptyDateBox()));
    value.setValueScale(height, fm.height());
    value.setValueGrid(height, fm.height()); // a line of "0123456789" (Texts::digits())

    GraphFrame frame = GraphFrame::fromAxes(date, value);
    frame.labelFont = labelFont;
    frame.lineHeight = fm.height();

    // Start past the last point and end 0 mean nothing shown. drawTrace overwrites this, and it
    // stays when the frame is invalid.
    date.shownStartPoint = s.index.size() + 1;
    date.shownEndPoint = 0;
    value.resetShownStatistics();

    GraphRaster raster(image);
    raster.fill(0, 0, image.width() - 1, image.height() - 1, background().rgb());
    // The painter is begun only after all raster work, so texts land on top of the finished lines.
    // The margins are cleared before any text, so labels in the margins survive.
    if (frame.valid) {
        // Lines and boxes pixel by pixel first, then the texts with the painter.
        const QRectF data = frame.dataRectPixels();
        QPainter p;
        DrawContext c{p,
                      raster,
                      s,
                      frame,
                      fm,
                      data,
                      GraphRaster::pixelOf(data.left()),
                      GraphRaster::pixelOf(data.top()),
                      GraphRaster::pixelOf(data.right()),
                      GraphRaster::pixelOf(data.bottom())};
        drawGrid(c);
        drawTrace(c);
        drawMargins(c, image.width(), image.height());
        p.begin(&image);
        drawLabels(c);
        drawTitle(p, s, &image);
        drawStatistics(c);
    } else {
        // A picture too small for the margins, or a range of no width: the title only.
        QPainter p(&image);
        drawTitle(p, s, &image);
    }
    return frame;
}

void GraphRenderer::drawZoomRectangle(QPainter& p, const GraphFrame& frame, QPointF from, QPointF to,
                                      bool valid) {
    // An invalid rectangle is drawn in the warning colour and crossed out by both diagonals.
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
    // The readout text is right-aligned to the data area's right edge, one line height below the
    // top.
    const double right = frame.toPixel(frame.right, 0.0).x();
    p.setFont(frame.labelFont);
    p.setPen(foreground());
    drawTextAt(p, fm, right - fm.horizontalAdvance(text), fm.height(), text);
    // The point is marked only while its value lies within the frame's range from bottom to top;
    // the pen is then reset.
    if (point.y() >= frame.bottom && point.y() <= frame.top) {
        p.setPen(QPen(warning(), 3));
        p.drawPoint(frame.toPixel(point.x(), point.y()));
        p.setPen(QPen(foreground(), 1));
    }
}

} // namespace talix
