#include "ui/graph/graph_trace.h"

#include "data/chunked_series.h"
#include "ui/graph/graph_point_index.h"

#include <algorithm>
#include <cmath>

namespace talix {

namespace {

// Collects the lines group by group.
class TraceWriter {
public:
    explicit TraceWriter(GraphTrace& trace) : m_trace(trace) {}

    // A group of points [from, to): its extremes in time order; its first point
    // too when it begins a line (`newLine`), with a dot when that is a run start.
    // Returns the group's statistics.
    RangeStatistics group(const ChunkedSeries& values, std::size_t from, std::size_t to, bool newLine,
                          bool runStart) {
        if (newLine || m_trace.lines.empty()) {
            m_trace.lines.emplace_back();
            add(from);
        }
        if (runStart) m_trace.dots.push_back(from);
        const RangeStatistics group = RangeStatistics::over(values, from, to);
        add(std::min(group.minAt, group.maxAt));
        add(std::max(group.minAt, group.maxAt));
        return group;
    }

private:
    void add(std::size_t point) {
        std::vector<std::size_t>& line = m_trace.lines.back();
        if (line.empty() || line.back() != point) line.push_back(point);
    }

    GraphTrace& m_trace;
};

class RunStartCursor {
public:
    RunStartCursor(const std::vector<std::size_t>& starts, std::size_t from)
        : m_it(std::lower_bound(starts.begin(), starts.end(), from)), m_end(starts.end()) {}
    bool is(std::size_t point) {
        while (m_it != m_end && *m_it < point)
            ++m_it;
        return m_it != m_end && *m_it == point;
    }
    // The first run start after `point`, or `limit`.
    std::size_t nextAfter(std::size_t point, std::size_t limit) {
        while (m_it != m_end && *m_it <= point)
            ++m_it;
        return m_it != m_end ? std::min(*m_it, limit) : limit;
    }

private:
    std::vector<std::size_t>::const_iterator m_it;
    std::vector<std::size_t>::const_iterator m_end;
};

void reduceSorted(const GraphPointIndex& index, const ChunkedSeries& values, std::size_t n,
                  const GraphTraceRequest& r, GraphTrace& trace) {
    const ChunkedSeries& times = *index.times();
    if (times.value(n - 1) < r.left || times.value(0) > r.right) return;
    const std::size_t visibleFirst = index.lowerBound(r.left, 0, n);
    const std::size_t visibleEnd = index.upperBound(r.right, visibleFirst, n);
    if (visibleFirst < visibleEnd) {
        trace.startPoint = static_cast<int>(visibleFirst) + 1;
        trace.endPoint = static_cast<int>(visibleEnd);
    }
    // The line enters from the point before the range and leaves to the point after it.
    const std::size_t drawFirst = visibleFirst > 0 ? visibleFirst - 1 : 0;
    const std::size_t drawEnd = std::min(visibleEnd + 1, n);

    // Where a column ends is first guessed from the mean spacing of the points.
    const double spacing = drawEnd - drawFirst > 1 ? (times.value(drawEnd - 1) - times.value(drawFirst)) /
                                                         static_cast<double>(drawEnd - 1 - drawFirst)
                                                   : 0.0;
    TraceWriter writer(trace);
    RunStartCursor runs(index.runStarts(), drawFirst);
    std::size_t i = drawFirst;
    while (i < drawEnd) {
        // A group never spans the edges of the range nor the start of a run.
        std::size_t limit = drawEnd;
        if (i < visibleFirst)
            limit = visibleFirst;
        else if (i < visibleEnd)
            limit = visibleEnd;
        const bool runStart = runs.is(i);
        limit = runs.nextAfter(i, limit);
        const double column = std::floor((times.value(i) - r.columnOrigin) / r.columnWidth);
        const double columnEnd = r.columnOrigin + (column + 1.0) * r.columnWidth;
        const double ahead = spacing > 0.0 ? (columnEnd - times.value(i)) / spacing : 0.0;
        const std::size_t guess =
            i + 1 + static_cast<std::size_t>(std::clamp(ahead, 0.0, static_cast<double>(limit - i - 1)));
        const std::size_t j = index.lowerBoundNear(columnEnd, i + 1, limit, guess);
        const RangeStatistics group = writer.group(values, i, j, runStart, runStart);
        // The statistics of the visible points come with the same pass.
        if (i >= visibleFirst && i < visibleEnd) trace.visible.merge(group);
        i = j;
    }
}

// Times out of order: every point is drawn in file order; consecutive points of
// one pixel column still share a group.
void reduceUnsorted(const GraphPointIndex& index, const ChunkedSeries& values, std::size_t n,
                    const GraphTraceRequest& r, GraphTrace& trace) {
    const GraphPointIndex::Range visible = index.visibleRange(r.left, r.right);
    trace.startPoint = visible.start;
    trace.endPoint = visible.end;
    // Over the index range of the visible points, as for ascending times.
    if (visible.end > 0)
        trace.visible = RangeStatistics::over(values, static_cast<std::size_t>(visible.start - 1),
                                              std::min(static_cast<std::size_t>(visible.end), n));
    const ChunkedSeries& times = *index.times();
    TraceWriter writer(trace);
    RunStartCursor runs(index.runStarts(), 0);
    auto columnOf = [&](double t) { return std::floor((t - r.columnOrigin) / r.columnWidth); };
    auto inside = [&](double t) { return t >= r.left && t <= r.right; };
    std::size_t i = 0;
    while (i < n) {
        const bool runStart = runs.is(i);
        const std::size_t limit = runs.nextAfter(i, n);
        const double t0 = times.value(i);
        const double column = columnOf(t0);
        const bool in = inside(t0);
        std::size_t j = i + 1;
        while (j < limit && columnOf(times.value(j)) == column && inside(times.value(j)) == in)
            ++j;
        writer.group(values, i, j, runStart, runStart);
        i = j;
    }
}

} // namespace

GraphTrace reduceTrace(const GraphPointIndex& index, const ChunkedSeries& values,
                       const GraphTraceRequest& request) {
    GraphTrace trace;
    const std::size_t n = std::min(static_cast<std::size_t>(index.size()), values.size());
    trace.startPoint = index.size() + 1;
    const bool usable = n > 0 && index.times() && request.columnWidth > 0.0 &&
                        std::isfinite(request.columnWidth) && std::isfinite(request.left) &&
                        std::isfinite(request.right) && request.left <= request.right;
    if (!usable) return trace;
    if (index.sorted())
        reduceSorted(index, values, n, request, trace);
    else
        reduceUnsorted(index, values, n, request, trace);
    return trace;
}

} // namespace talix
