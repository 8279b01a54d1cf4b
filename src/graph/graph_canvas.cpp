/*
 * Keeps one graph's image across drawings and decides on each call how much of it to repaint. draw
 * scales a frame and takes the trace, which is extended when only points were appended and reduced
 * anew otherwise. It then compares the look and the statistics shown with those of the last
 * drawing, and paints either the whole image or only the area of the changed points plus the old
 * and new statistics areas. takeTrace records what it reduced for, and the next call compares
 * against that; traceArea reads the vertices that extendTrace listed in m_changed.
 */
#include "graph/graph_canvas.h"

#include "data/chunked_series.h"
#include "graph/graph_point_index.h"
#include "graph/graph_raster.h"
#include "graph/time_axis.h"
#include "graph/value_axis.h"

#include <algorithm>
#include <cmath>

namespace talix {

QRegion GraphCanvas::draw(QSize size, int dotsPerMeterX, int dotsPerMeterY, const GraphSources& s) {
    // Returns an empty region without a point or for an empty size, and the kept image stays as it
    // was.
    if (s.index.size() < 1 || size.isEmpty()) return {};
    if (m_image.size() != size || m_image.dotsPerMeterX() != dotsPerMeterX ||
        m_image.dotsPerMeterY() != dotsPerMeterY) {
        m_image = QImage(size, QImage::Format_RGB32);
        m_image.setDotsPerMeterX(dotsPerMeterX);
        m_image.setDotsPerMeterY(dotsPerMeterY);
        // A new image holds nothing yet, so this drawing must paint all of it.
        m_drawn = false;
    }
    const GraphFrame frame = GraphRenderer::scale(m_image, s);
    // Cleared on every call so that traceArea sees only the vertices changed by this call's
    // extension.
    m_changed.clear();
    bool extended = false;
    if (frame.valid) {
        extended = takeTrace(s);
    } else {
        // With an invalid frame the trace is dropped and marked not kept, so the next valid frame
        // reduces anew instead of extending.
        m_trace = GraphTrace();
        m_trace.startPoint = s.index.size() + 1;
        m_traceKept = false;
    }
    GraphRenderer::takeVisiblePoints(s, m_trace);

    const Look look{frame, s.value.gridStep, s.date.gridStep, s.title, s.baseFont};
    const Shown shown{s.value.shownMinimumPoint, s.value.shownMaximumPoint, s.value.shownAverage};
    // The whole image is painted when nothing was drawn yet, when the trace was reduced anew
    // rather than extended, or when anything in the look differs.
    const bool whole = !m_drawn || !extended || !(look == m_look);
    const bool lineChanged = whole || !(shown == m_shown);
    const QRect statistics =
        lineChanged ? GraphRenderer::statisticsArea(m_image, s, frame) : m_statisticsArea;
    const QRect trace = whole ? m_image.rect() : traceArea(s, frame);
    // Only the statistics line is repainted, over the union of its old and new areas so that a
    // line that shrank is covered too; this is not needed when the whole image is painted or the
    // line is unchanged.
    const QRect line = whole || !lineChanged ? QRect() : statistics.united(m_statisticsArea);
    // Each part is painted whole: where they overlap, the same pixels come out again.
    for (const QRect& part : {trace, line})
        if (!part.isEmpty()) GraphRenderer::paint(m_image, s, frame, m_trace, part, m_labels);
    // Kept after painting, for the next draw to compare against.
    m_frame = frame;
    m_look = look;
    m_shown = shown;
    m_statisticsArea = statistics;
    m_drawn = true;
    return QRegion(trace).united(line);
}

void GraphCanvas::clear() {
    *this = GraphCanvas();
}

bool GraphCanvas::takeTrace(const GraphSources& s) {
    const GraphTraceRequest request = GraphRenderer::traceRequest(s.date);
    // Extension is tried only for the same request, the same series and index objects, and the
    // same index generation as last time; anything else reduces the trace from the start.
    const bool same = m_traceKept && request == m_request && m_values == &s.values && m_index == &s.index &&
                      m_generation == s.index.generation();
    if (same && extendTrace(m_trace, s.index, s.values, request, m_changed)) return true;
    // When extension is refused or fails, the trace is reduced over all points and false is
    // returned, which makes draw paint the whole image.
    m_trace = reduceTrace(s.index, s.values, request);
    m_traceKept = true;
    m_request = request;
    m_values = &s.values;
    m_index = &s.index;
    m_generation = s.index.generation();
    return false;
}

QRect GraphCanvas::traceArea(const GraphSources& s, const GraphFrame& frame) const {
    // Without a changed vertex there are no trace pixels to repaint.
    if (m_changed.empty()) return {};
    double left = INFINITY;
    double right = -INFINITY;
    double top = INFINITY;
    double bottom = -INFINITY;
    for (std::size_t point : m_changed) {
        const QPointF pixel = frame.toPixel(s.index.time(point) - frame.base, s.values.value(point));
        // A vertex whose pixel is not finite cannot bound an area, so the whole image is repainted
        // instead.
        if (!std::isfinite(pixel.x()) || !std::isfinite(pixel.y())) return m_image.rect();
        left = std::min(left, pixel.x());
        right = std::max(right, pixel.x());
        top = std::min(top, pixel.y());
        bottom = std::max(bottom, pixel.y());
    }
    // A segment's pixels lie between those of its ends, and within the image.
    auto pixel = [](double coordinate, int size) {
        // Clamping to -1 .. size keeps far-off coordinates small before pixelOf; the intersection
        // below trims the extra pixel.
        return GraphRaster::pixelOf(std::clamp(coordinate, -1.0, static_cast<double>(size)));
    };
    const QRect area(QPoint(pixel(left, m_image.width()), pixel(top, m_image.height())),
                     QPoint(pixel(right, m_image.width()), pixel(bottom, m_image.height())));
    return area.intersected(m_image.rect());
}

} // namespace talix
