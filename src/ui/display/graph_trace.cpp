#include "ui/display/graph_trace.h"

#include "data/chunked_series.h"
#include "ui/display/graph_point_index.h"

#include <algorithm>
#include <cmath>

namespace talix {

namespace {

// Collects the lines group by group.
class TraceWriter {
public:
    explicit TraceWriter(GraphTrace& trace) : trace_(trace) {}

    // A group of points [from, to): its extremes in time order; its first point
    // too when it begins a line (`newLine`), with a dot when that is a run start.
    // Returns the group's statistics.
    RangeStatistics Group(const ChunkedSeries& values, std::size_t from, std::size_t to, bool newLine,
                          bool runStart) {
        if (newLine || trace_.lines.empty()) {
            trace_.lines.emplace_back();
            Add(from);
        }
        if (runStart) trace_.dots.push_back(from);
        const RangeStatistics group = RangeStatistics::Over(values, from, to);
        Add(std::min(group.minAt, group.maxAt));
        Add(std::max(group.minAt, group.maxAt));
        return group;
    }

private:
    void Add(std::size_t point) {
        std::vector<std::size_t>& line = trace_.lines.back();
        if (line.empty() || line.back() != point) line.push_back(point);
    }

    GraphTrace& trace_;
};

class RunStartCursor {
public:
    RunStartCursor(const std::vector<std::size_t>& starts, std::size_t from)
        : it_(std::lower_bound(starts.begin(), starts.end(), from)), end_(starts.end()) {}
    bool Is(std::size_t point) {
        while (it_ != end_ && *it_ < point)
            ++it_;
        return it_ != end_ && *it_ == point;
    }
    // The first run start after `point`, or `limit`.
    std::size_t NextAfter(std::size_t point, std::size_t limit) {
        while (it_ != end_ && *it_ <= point)
            ++it_;
        return it_ != end_ ? std::min(*it_, limit) : limit;
    }

private:
    std::vector<std::size_t>::const_iterator it_;
    std::vector<std::size_t>::const_iterator end_;
};

void ReduceSorted(const GraphPointIndex& index, const ChunkedSeries& values, std::size_t n,
                  const GraphTraceRequest& r, GraphTrace& trace) {
    const ChunkedSeries& times = *index.Times();
    if (times.value(n - 1) < r.left || times.value(0) > r.right) return;
    const std::size_t visibleFirst = index.LowerBound(r.left, 0, n);
    const std::size_t visibleEnd = index.UpperBound(r.right, visibleFirst, n);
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
    RunStartCursor runs(index.RunStarts(), drawFirst);
    std::size_t i = drawFirst;
    while (i < drawEnd) {
        // A group never spans the edges of the range nor the start of a run.
        std::size_t limit = drawEnd;
        if (i < visibleFirst)
            limit = visibleFirst;
        else if (i < visibleEnd)
            limit = visibleEnd;
        const bool runStart = runs.Is(i);
        limit = runs.NextAfter(i, limit);
        const double column = std::floor((times.value(i) - r.columnOrigin) / r.columnWidth);
        const double columnEnd = r.columnOrigin + (column + 1.0) * r.columnWidth;
        const double ahead = spacing > 0.0 ? (columnEnd - times.value(i)) / spacing : 0.0;
        const std::size_t guess =
            i + 1 + static_cast<std::size_t>(std::clamp(ahead, 0.0, static_cast<double>(limit - i - 1)));
        const std::size_t j = index.LowerBoundNear(columnEnd, i + 1, limit, guess);
        const RangeStatistics group = writer.Group(values, i, j, runStart, runStart);
        // The statistics of the visible points come with the same pass.
        if (i >= visibleFirst && i < visibleEnd) trace.visible.Merge(group);
        i = j;
    }
}

// Times out of order: every point is drawn in file order; consecutive points of
// one pixel column still share a group.
void ReduceUnsorted(const GraphPointIndex& index, const ChunkedSeries& values, std::size_t n,
                    const GraphTraceRequest& r, GraphTrace& trace) {
    const GraphPointIndex::Range visible = index.VisibleRange(r.left, r.right);
    trace.startPoint = visible.start;
    trace.endPoint = visible.end;
    // Over the index range of the visible points, as for ascending times.
    if (visible.end > 0)
        trace.visible = RangeStatistics::Over(values, static_cast<std::size_t>(visible.start - 1),
                                              std::min(static_cast<std::size_t>(visible.end), n));
    const ChunkedSeries& times = *index.Times();
    TraceWriter writer(trace);
    RunStartCursor runs(index.RunStarts(), 0);
    auto columnOf = [&](double t) { return std::floor((t - r.columnOrigin) / r.columnWidth); };
    auto inside = [&](double t) { return t >= r.left && t <= r.right; };
    std::size_t i = 0;
    while (i < n) {
        const bool runStart = runs.Is(i);
        const std::size_t limit = runs.NextAfter(i, n);
        const double t0 = times.value(i);
        const double column = columnOf(t0);
        const bool in = inside(t0);
        std::size_t j = i + 1;
        while (j < limit && columnOf(times.value(j)) == column && inside(times.value(j)) == in)
            ++j;
        writer.Group(values, i, j, runStart, runStart);
        i = j;
    }
}

} // namespace

GraphTrace ReduceTrace(const GraphPointIndex& index, const ChunkedSeries& values,
                       const GraphTraceRequest& request) {
    GraphTrace trace;
    const std::size_t n = std::min(static_cast<std::size_t>(index.Size()), values.size());
    trace.startPoint = index.Size() + 1;
    const bool usable = n > 0 && index.Times() && request.columnWidth > 0.0 &&
                        std::isfinite(request.columnWidth) && std::isfinite(request.left) &&
                        std::isfinite(request.right) && request.left <= request.right;
    if (!usable) return trace;
    if (index.Sorted())
        ReduceSorted(index, values, n, request, trace);
    else
        ReduceUnsorted(index, values, n, request, trace);
    return trace;
}

} // namespace talix
