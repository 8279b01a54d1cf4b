/*
 * Draws one channel's graph onto a painter as vector lines, one path and real text.
 * drawGraphVectors fills the background and asks GraphRenderer for the frame. It reduces the trace
 * only when that frame is valid and lets the renderer take the visible points' statistics from the
 * trace. It then draws the grid, the trace and the margin cover, in that order, and the texts
 * last. Covering the margins after the trace hides whatever crossed the data area's edges before
 * any label is drawn over them.
 */
#include "graph/graph_vector_drawing.h"

#include "data/chunked_series.h"
#include "graph/graph_axis_labels.h"
#include "graph/graph_point_index.h"
#include "graph/graph_renderer.h"
#include "graph/graph_trace.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace talix {

namespace {

// Horizontal lines at the value ticks and vertical lines at the date ticks, each across the data
// rectangle. Date ticks are shifted by frame.base because the frame's x coordinate is time minus
// base.
void drawGridLines(QPainter& p, const GraphSources& s, const GraphFrame& frame, const QRectF& data) {
    p.setPen(QPen(GraphRenderer::grid(), 1.0));
    for (double v : s.value.dataTicks()) {
        const double y = frame.toPixel(0.0, v).y();
        p.drawLine(QLineF(data.left(), y, data.right(), y));
    }
    for (double t : s.date.dateTicks()) {
        const double x = frame.toPixel(t - frame.base, 0.0).x();
        p.drawLine(QLineF(x, data.top(), x, data.bottom()));
    }
}

// Each line of the reduced trace starts with its own moveTo, so separate lines are never joined;
// empty lines are skipped.
void drawTracePath(QPainter& p, const GraphSources& s, const GraphFrame& frame, const GraphTrace& trace) {
    const auto pixelOf = [&](std::size_t point) {
        return frame.toPixel(s.index.time(point) - frame.base, s.values.value(point));
    };
    QPainterPath path;
    for (const std::vector<std::size_t>& line : trace.lines) {
        if (line.empty()) continue;
        path.moveTo(pixelOf(line.front()));
        for (std::size_t k = 1; k < line.size(); ++k)
            path.lineTo(pixelOf(line[k]));
    }
    // A point alone is a dot a pixel wide.
    for (std::size_t point : trace.dots)
        path.addRect(QRectF(pixelOf(point) - QPointF(0.5, 0.5), QSizeF(1.0, 1.0)));
    // No brush, so closed subpaths such as the dots are only stroked.
    p.setPen(QPen(GraphRenderer::trace(), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// The margins in the background colour over whatever crossed the data area's edges.
void coverMargins(QPainter& p, QSize size, const QRectF& data) {
    // Four strips: full width above and below the data area, then left and right at the data
    // area's height, so no corner is painted twice.
    const double width = size.width();
    const double height = size.height();
    const QColor background = GraphRenderer::background();
    p.fillRect(QRectF(0.0, 0.0, width, data.top()), background);
    p.fillRect(QRectF(0.0, data.bottom(), width, height - data.bottom()), background);
    p.fillRect(QRectF(0.0, data.top(), data.left(), data.height()), background);
    p.fillRect(QRectF(data.right(), data.top(), width - data.right(), data.height()), background);
}

// Axis labels and the statistics line appear only with a valid frame; the title is drawn in every
// case.
void drawTexts(QPainter& p, QSize size, const QPaintDevice* metrics, const GraphSources& s,
               const GraphFrame& frame) {
    p.setPen(GraphRenderer::foreground());
    if (frame.valid) {
        p.setFont(frame.labelFont);
        const QFontMetricsF fm(frame.labelFont, metrics);
        const auto textAt = [&](const QString& text, double left, double top) {
            // Turns a top edge into the baseline drawText expects by adding the ascent.
            p.drawText(QPointF(left, top + fm.ascent()), text);
        };
        placeAxisLabels(s, frame, fm.height(), QRect(QPoint(0, 0), size),
                        [&](const QString& text, double x, double top, LabelAnchor anchor) {
                            const double advance = fm.horizontalAdvance(text);
                            // A right-anchored label ends at x; any other anchor centres the text
                            // on x.
                            textAt(text, anchor == LabelAnchor::Right ? x - advance : x - advance / 2.0, top);
                        });
        const QString statistics = GraphRenderer::statisticsText(s);
        // The statistics sit at the top edge, right-aligned to the data area's right edge; an
        // empty text draws nothing.
        if (!statistics.isEmpty())
            textAt(statistics, frame.dataRectPixels().right() - fm.horizontalAdvance(statistics), 0.0);
    }
    QFont titleFont = s.baseFont;
    titleFont.setPointSizeF(GraphRenderer::kTitlePoints);
    const QFontMetricsF title(titleFont, metrics);
    p.setFont(titleFont);
    // The title is indented by one letter A of its own font, with its top at 0.
    p.drawText(QPointF(title.horizontalAdvance(QLatin1Char('A')), title.ascent()), s.title);
}

} // namespace

void drawGraphVectors(QPainter& p, QSize size, const QPaintDevice* metrics, const GraphSources& s) {
    // Paired with restore below, so the pen, brush and font set here do not stay on the caller's
    // painter.
    p.save();
    p.fillRect(QRect(QPoint(0, 0), size), GraphRenderer::background());
    // With no point or an empty size only the background is drawn; a single point is enough to go
    // on.
    if (s.index.size() >= 1 && !size.isEmpty()) {
        const GraphFrame frame = GraphRenderer::scale(size, metrics, s);
        GraphTrace trace;
        // With an invalid frame this empty trace, its start point one past the last point, is what
        // takeVisiblePoints receives.
        trace.startPoint = s.index.size() + 1;
        if (frame.valid) trace = reduceTrace(s.index, s.values, GraphRenderer::traceRequest(s.date));
        GraphRenderer::takeVisiblePoints(s, trace);
        if (frame.valid) {
            const QRectF data = frame.dataRectPixels();
            drawGridLines(p, s, frame, data);
            drawTracePath(p, s, frame, trace);
            coverMargins(p, size, data);
        }
        drawTexts(p, size, metrics, s, frame);
    }
    p.restore();
}

} // namespace talix
