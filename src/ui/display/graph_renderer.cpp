/*
 * Draws one graph into an RGB32 image and returns the frame that maps data to pixels, which the
 * zoom rectangle and the readout reuse later. Draw sets the axes' scales from the image size and
 * the label font, clears the image, then writes grid, trace and margin mask straight into the
 * pixels through GraphRaster. Only after that is a QPainter opened on the image for labels, title
 * and statistics. The trace pass stores the visible point range in the date axis and the visible
 * statistics in the value axis, which DrawStatistics reads afterwards, so it must run first. A
 * graph whose frame is not valid gets only its title.
 */
#include "ui/display/graph_renderer.h"

#include "core/format.h"
#include "core/lang_japanese.h"
#include "data/chunked_series.h"
#include "ui/display/axes_sub_data.h"
#include "ui/display/axes_sub_date.h"
#include "ui/display/graph_point_index.h"
#include "ui/display/graph_raster.h"
#include "ui/display/graph_trace.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace talix {

namespace {

// Places text by its top edge: drawText takes the baseline, so the font's ascent is added to top.
void DrawTextAt(QPainter& p, const QFontMetricsF& fm, double left, double top, const QString& text) {
    p.drawText(QPointF(left, top + fm.ascent()), text);
}

// Bundles what the drawing steps of one Draw call share; it holds references, so it lives only
// within that call.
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

// A row per value tick and a column per date tick, each spanning only the data area's whole-pixel
// edges; date ticks are absolute times, so frame.base is subtracted before ToPixel, as the trace
// does for its points.
void DrawGrid(DrawContext& c) {
    const QRgb grid = GraphRenderer::Grid().rgb();
    for (double v : c.s.value.DataTicks())
        c.raster.XorRow(GraphRaster::PixelOf(c.frame.ToPixel(0.0, v).y()), c.left, c.right, grid);
    for (double t : c.s.date.DateTicks())
        c.raster.XorColumn(GraphRaster::PixelOf(c.frame.ToPixel(t - c.frame.base, 0.0).x()), c.top, c.bottom,
                           grid);
}

// Reduces the points to lines and dots per pixel column, with the display range and column grid
// taken from the date axis, and writes the visible 1-based point range back into the date axis.
void DrawTrace(DrawContext& c) {
    Class_SUB_DATE& date = c.s.date;
    const GraphTraceRequest request{date.SUB_DATE_DISP_LEFT, date.SUB_DATE_DISP_RIGHT,
                                    date.SUB_DATE_MONI_LEFT, date.SUB_DATE_DATE_PAR_PIX};
    const GraphTrace trace = ReduceTrace(c.s.index, c.s.values, request);
    date.SUB_DATE_RANGE_OF_GRAPH_DISPLAY_START_POINT = trace.startPoint;
    date.SUB_DATE_RANGE_OF_GRAPH_DISPLAY_END_POINT = trace.endPoint;

    auto pixelOf = [&](std::size_t point) {
        return c.frame.ToPixel(c.s.index.Time(point) - c.frame.base, c.s.values.value(point));
    };
    const QRgb colour = GraphRenderer::Trace().rgb();
    // Reused for every line; clear keeps its capacity, so storage is not allocated again per line.
    std::vector<QPointF> points;
    for (const auto& line : trace.lines) {
        points.clear();
        for (std::size_t point : line)
            points.push_back(pixelOf(point));
        c.raster.Polyline(points, colour);
    }
    for (std::size_t point : trace.dots)
        c.raster.Dot(pixelOf(point), colour);
    // Hands the visible points' statistics to the value axis, where DrawStatistics finds them
    // later in the same Draw.
    c.s.value.Set_DisplayRangeStat(trace.visible);
}

// Erases trace pixels that ran past the data area, since the raster clips only to the image.
// Example: with top = 40 the first fill covers rows 0..38 and keeps row 39 as the band.
void DrawMargins(DrawContext& c, int width, int height) {
    // Everything outside the data area but a band one pixel wide around it.
    const QRgb background = GraphRenderer::Background().rgb();
    c.raster.Fill(0, 0, width - 1, c.top - 2, background);
    c.raster.Fill(0, c.bottom + 2, width - 1, height - 1, background);
    c.raster.Fill(0, 0, c.left - 2, height - 1, background);
    c.raster.Fill(c.right + 2, 0, width - 1, height - 1, background);
}

// Value labels end at the data area's left edge, centred vertically on their tick; each date tick
// gets two lines below the data area, date then time of day, each centred on the tick.
void DrawLabels(DrawContext& c) {
    c.p.setFont(c.frame.labelFont);
    c.p.setPen(GraphRenderer::Foreground());
    const double line = c.fm.height();
    for (double v : c.s.value.DataTicks()) {
        const QString label = c.s.value.ValueLabel(v);
        const double y = c.frame.ToPixel(0.0, v).y();
        DrawTextAt(c.p, c.fm, c.data.left() - c.fm.horizontalAdvance(label), y - line / 2.0, label);
    }
    // The date and the time of day of a tick, from the date-time format "yyyy/mm/dd hh:nn:ss".
    const QString dateTime = Lang().LANG_0025();
    // With no space, indexOf gives -1, and both left(-1) and mid(0) return the whole format, so
    // date and time use the same pattern.
    const qsizetype space = dateTime.indexOf(QLatin1Char(' '));
    const QString datePattern = dateTime.left(space);
    const QString timePattern = dateTime.mid(space + 1);
    for (double t : c.s.date.DateTicks()) {
        const double x = c.frame.ToPixel(t - c.frame.base, 0.0).x();
        const QString day = FormatDate(t, datePattern);
        const QString time = FormatDate(t, timePattern);
        DrawTextAt(c.p, c.fm, x - c.fm.horizontalAdvance(day) / 2.0, c.data.bottom() + 0.2 * line, day);
        DrawTextAt(c.p, c.fm, x - c.fm.horizontalAdvance(time) / 2.0, c.data.bottom() + 1.2 * line, time);
    }
}

// The title has its own point size and so its own metrics; it is indented by the width of an 'A'
// and set at the image's top edge.
void DrawTitle(QPainter& p, const GraphSources& s, QPaintDevice* device) {
    QFont font = s.baseFont;
    font.setPointSizeF(GraphRenderer::kTitlePoints);
    const QFontMetricsF fm(font, device);
    p.setFont(font);
    p.setPen(GraphRenderer::Foreground());
    DrawTextAt(p, fm, fm.horizontalAdvance(QLatin1Char('A')), 0.0, s.title);
}

// A min point of 0 stands for no visible points, and then nothing is drawn; the text is
// right-aligned to the data area's right edge at the top of the image.
void DrawStatistics(DrawContext& c) {
    const Class_SUB_DATA& v = c.s.value;
    if (v.SUB_DATA_RANGE_OF_GRAPH_DISPLAY_MIN_POINT == 0) return;
    const QString format = Lang().LANG_0013();
    // Statistics points are 1-based, hence point - 1 when the value is read.
    auto valueAt = [&](int point) {
        return FormatNumber(c.s.values.value(static_cast<std::size_t>(point - 1)), format);
    };
    const QString gap = QStringLiteral("    ");
    const QString text = Lang().LANG_0088() + QLatin1Char(' ') +
                         valueAt(v.SUB_DATA_RANGE_OF_GRAPH_DISPLAY_MIN_POINT) + gap + Lang().LANG_0090() +
                         QLatin1Char(' ') + valueAt(v.SUB_DATA_RANGE_OF_GRAPH_DISPLAY_MAX_POINT) + gap +
                         Lang().LANG_0114() + QLatin1Char(' ') +
                         FormatNumber(v.SUB_DATA_RANGE_OF_GRAPH_DISPLAY_AVERAGE, format);
    c.p.setFont(c.frame.labelFont);
    c.p.setPen(GraphRenderer::Foreground());
    DrawTextAt(c.p, c.fm, c.data.right() - c.fm.horizontalAdvance(text), 0.0, text);
}

} // namespace

GraphFrame GraphRenderer::Draw(QImage& image, const GraphSources& s) {
    // No points or no image: a default frame is returned and the image is left as it is.
    if (s.index.Size() < 1 || image.isNull()) return {};
    // The raster writes 32-bit pixels directly, so any other format is converted first, replacing
    // the caller's image.
    if (image.format() != QImage::Format_RGB32) image = image.convertToFormat(QImage::Format_RGB32);
    Class_SUB_DATE& date = s.date;
    Class_SUB_DATA& value = s.value;
    const double width = image.width();
    const double height = image.height();

    // The base date is the midpoint of the displayed range, e.g. 100..200 gives 150.
    date.SUB_DATE_BASE_DATE = (date.SUB_DATE_DISP_LEFT + date.SUB_DATE_DISP_RIGHT) / 2.0;
    QFont labelFont = s.baseFont;
    labelFont.setPointSizeF(kLabelPoints);
    const QFontMetricsF fm(labelFont, &image);
    // The scales and tick levels depend on the image size and label metrics and must be set before
    // FromAxes reads the axes.
    date.Set_DateScale(width, fm.horizontalAdvance(QLatin1Char('A')));
    date.Set_DateLevel(width, fm.horizontalAdvance(Lang().LANG_0004()));
    value.Set_DataScale(height, fm.height());
    value.Set_DataLevel(height, fm.height()); // a line of "0123456789" (LANG_0014)

    GraphFrame frame = GraphFrame::FromAxes(date, value);
    frame.labelFont = labelFont;
    frame.lineHeight = fm.height();

    // The range reads as empty (start = size + 1, end = 0) until DrawTrace fills it; an invalid
    // frame leaves it so.
    date.SUB_DATE_RANGE_OF_GRAPH_DISPLAY_START_POINT = s.index.Size() + 1;
    date.SUB_DATE_RANGE_OF_GRAPH_DISPLAY_END_POINT = 0;
    value.ResetDisplayRangeStat();

    GraphRaster raster(image);
    raster.Fill(0, 0, image.width() - 1, image.height() - 1, Background().rgb());
    if (frame.valid) {
        // Lines and boxes pixel by pixel first, then the texts with the painter.
        const QRectF data = frame.DataRectPixels();
        // Declared unopened so DrawContext can hold it; it is begun only after the three pixel
        // steps.
        QPainter p;
        DrawContext c{p,
                      raster,
                      s,
                      frame,
                      fm,
                      data,
                      GraphRaster::PixelOf(data.left()),
                      GraphRaster::PixelOf(data.top()),
                      GraphRaster::PixelOf(data.right()),
                      GraphRaster::PixelOf(data.bottom())};
        DrawGrid(c);
        DrawTrace(c);
        // After the trace so it masks the trace's overshoot, and before the labels so the texts
        // drawn into the margins stay visible.
        DrawMargins(c, image.width(), image.height());
        p.begin(&image);
        DrawLabels(c);
        DrawTitle(p, s, &image);
        DrawStatistics(c);
    } else {
        // A picture too small for the margins, or a range of no width: the title only.
        QPainter p(&image);
        DrawTitle(p, s, &image);
    }
    return frame;
}

// from and to are in data coordinates; the rectangle is normalized so the drag direction does not
// matter, and an invalid selection is drawn in the warning colour and crossed by both diagonals.
void GraphRenderer::DrawZoomRectangle(QPainter& p, const GraphFrame& frame, QPointF from, QPointF to,
                                      bool valid) {
    if (!frame.valid) return;
    const QPointF a = frame.ToPixel(from.x(), from.y());
    const QPointF b = frame.ToPixel(to.x(), to.y());
    p.setPen(QPen(valid ? Foreground() : Warning(), 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(a, b).normalized());
    if (!valid) {
        p.drawLine(a, b);
        p.drawLine(QPointF(a.x(), b.y()), QPointF(b.x(), a.y()));
    }
}

// The readout text is right-aligned to the frame's right edge, one line below the top.
void GraphRenderer::DrawReadout(QPainter& p, const GraphFrame& frame, const QString& text, QPointF point) {
    if (!frame.valid) return;
    const QFontMetricsF fm(frame.labelFont, p.device());
    const double right = frame.ToPixel(frame.right, 0.0).x();
    p.setFont(frame.labelFont);
    p.setPen(Foreground());
    DrawTextAt(p, fm, right - fm.horizontalAdvance(text), fm.height(), text);
    // The marker is drawn only when the value lies within bottom..top; the pen is then set back to
    // one pixel in the foreground colour.
    if (point.y() >= frame.bottom && point.y() <= frame.top) {
        p.setPen(QPen(Warning(), 3));
        p.drawPoint(frame.ToPixel(point.x(), point.y()));
        p.setPen(QPen(Foreground(), 1));
    }
}

} // namespace talix
