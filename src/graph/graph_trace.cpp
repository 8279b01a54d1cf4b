#include "graph/graph_trace.h"

#include "data/chunked_series.h"
#include "graph/graph_point_index.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace talix {

namespace {

// Collects the lines group by group.
class TraceWriter {
public:
    // Statistics of whole blocks come from the pyramid when there is one.
    TraceWriter(GraphTrace& trace, const GraphPointIndex& index, const ChunkedSeries& values)
        : m_trace(trace), m_index(index), m_values(values), m_pyramid(index.pyramidOf(values)) {}

    // A group of points [from, to): its extremes in time order; its first point
    // too when it begins a line (`newLine`), with a dot when that is a run start.
    // Returns the group's statistics; through a pyramid without their sum
    // (added up over the visible points at once by visibleSum).
    RangeStatistics group(std::size_t from, std::size_t to, bool newLine, bool runStart) {
        if (newLine || m_trace.lines.empty()) {
            m_trace.lines.emplace_back();
            m_trace.lineValues.emplace_back();
            add(from, NAN);
        }
        if (runStart) m_trace.dots.push_back(from);
        const RangeStatistics group =
            m_pyramid ? m_pyramid->extremes(from, to) : RangeStatistics::over(m_values, from, to);
        // The extremes are the values of their points (but for the sign of a
        // zero, which draws the same); not so where no value compared.
        auto known = [](double v) { return std::isfinite(v) ? v : NAN; };
        // The painting reads the times of the extremes: they are asked for now.
        m_index.prefetchTime(group.minAt);
        m_index.prefetchTime(group.maxAt);
        const bool minFirst = group.minAt <= group.maxAt;
        add(minFirst ? group.minAt : group.maxAt, known(minFirst ? group.min : group.max));
        add(minFirst ? group.maxAt : group.minAt, known(minFirst ? group.max : group.min));
        return group;
    }

    RangeStatistics over(std::size_t from, std::size_t to) const {
        return m_pyramid ? m_pyramid->over(from, to) : RangeStatistics::over(m_values, from, to);
    }

    // The sum of the visible points [from, to) into their statistics merged
    // from the groups: one pass over the pyramid, when the groups came from it.
    void visibleSum(RangeStatistics& visible, std::size_t from, std::size_t to) const {
        if (m_pyramid) visible.sum = from < to ? m_pyramid->over(from, to).sum : 0.0;
    }

private:
    void add(std::size_t point, double value) {
        std::vector<std::size_t>& line = m_trace.lines.back();
        if (!line.empty() && line.back() == point) return;
        line.push_back(point);
        m_trace.lineValues.back().push_back(value);
    }

    GraphTrace& m_trace;
    const GraphPointIndex& m_index;
    const ChunkedSeries& m_values;
    const GraphValuePyramid* m_pyramid;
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

// Where the points of ascending times lie against the time range: those
// inside it [visibleFirst, visibleEnd), and those drawn, one more on each side.
struct SortedSpan {
    std::size_t visibleFirst = 0;
    std::size_t visibleEnd = 0;
    std::size_t drawFirst = 0;
    std::size_t drawEnd = 0;
};

// False when every point lies on one side of the range: nothing is drawn.
bool findSortedSpan(const GraphPointIndex& index, std::size_t n, const GraphTraceRequest& r,
                    SortedSpan& span) {
    const ChunkedSeries& times = *index.times();
    if (times.value(n - 1) < r.left || times.value(0) > r.right) return false;
    span.visibleFirst = index.lowerBound(r.left, 0, n);
    span.visibleEnd = index.upperBound(r.right, span.visibleFirst, n);
    // The line enters from the point before the range and leaves to the point after it.
    span.drawFirst = span.visibleFirst > 0 ? span.visibleFirst - 1 : 0;
    span.drawEnd = std::min(span.visibleEnd + 1, n);
    return true;
}

void setVisiblePoints(GraphTrace& trace, const GraphPointIndex& index, const SortedSpan& span) {
    const bool any = span.visibleFirst < span.visibleEnd;
    trace.startPoint = any ? static_cast<int>(span.visibleFirst) + 1 : index.size() + 1;
    trace.endPoint = any ? static_cast<int>(span.visibleEnd) : 0;
}

// The groups of the drawn points from `from` (the start of a group) on.
void reduceGroups(const GraphPointIndex& index, const ChunkedSeries& values, const GraphTraceRequest& r,
                  const SortedSpan& span, std::size_t from, GraphTrace& trace) {
    const ChunkedSeries& times = *index.times();
    const std::size_t drawFirst = span.drawFirst;
    const std::size_t drawEnd = span.drawEnd;
    // Where a column ends is first guessed from the mean spacing of the points.
    const double spacing = drawEnd - drawFirst > 1 ? (times.value(drawEnd - 1) - times.value(drawFirst)) /
                                                         static_cast<double>(drawEnd - 1 - drawFirst)
                                                   : 0.0;
    TraceWriter writer(trace, index, values);
    RunStartCursor runs(index.runStarts(), from);
    std::size_t i = from;
    while (i < drawEnd) {
        // A group never spans the edges of the range nor the start of a run.
        std::size_t limit = drawEnd;
        if (i < span.visibleFirst)
            limit = span.visibleFirst;
        else if (i < span.visibleEnd)
            limit = span.visibleEnd;
        const bool runStart = runs.is(i);
        limit = runs.nextAfter(i, limit);
        const double column = std::floor((times.value(i) - r.columnOrigin) / r.columnWidth);
        const double columnEnd = r.columnOrigin + (column + 1.0) * r.columnWidth;
        const double ahead = spacing > 0.0 ? (columnEnd - times.value(i)) / spacing : 0.0;
        const std::size_t guess =
            i + 1 + static_cast<std::size_t>(std::clamp(ahead, 0.0, static_cast<double>(limit - i - 1)));
        const std::size_t j = index.lowerBoundNear(columnEnd, i + 1, limit, guess);
        trace.last = {i,
                      j,
                      trace.lines.size(),
                      trace.lines.empty() ? 0 : trace.lines.back().size(),
                      trace.dots.size(),
                      trace.visible};
        const RangeStatistics group = writer.group(i, j, runStart, runStart);
        // The statistics of the visible points come with the same pass.
        if (i >= span.visibleFirst && i < span.visibleEnd) trace.visible.merge(group);
        i = j;
    }
    writer.visibleSum(trace.visible, span.visibleFirst, span.visibleEnd);
    trace.extendable = true;
}

void reduceSorted(const GraphPointIndex& index, const ChunkedSeries& values, std::size_t n,
                  const GraphTraceRequest& r, GraphTrace& trace) {
    SortedSpan span;
    if (!findSortedSpan(index, n, r, span)) return;
    setVisiblePoints(trace, index, span);
    reduceGroups(index, values, r, span, span.drawFirst, trace);
}

constexpr std::size_t kLineBreak = SIZE_MAX;

// The vertices from where `last` began on, with the one its first segment
// starts from; a new line begins after kLineBreak.
void collectFrom(const GraphTrace& trace, const GraphTrace::LastGroup& last, std::vector<std::size_t>& out) {
    for (std::size_t l = last.lines > 0 ? last.lines - 1 : 0; l < trace.lines.size(); ++l) {
        const std::vector<std::size_t>& line = trace.lines[l];
        const bool earlier = l + 1 == last.lines;
        const std::size_t from = earlier && last.lastLine > 0 ? last.lastLine - 1 : 0;
        if (!earlier && !out.empty()) out.push_back(kLineBreak);
        out.insert(out.end(), line.begin() + static_cast<std::ptrdiff_t>(std::min(from, line.size())),
                   line.end());
    }
}

// The vertices of the segments and dots that differ between two such tails.
void collectChanged(const std::vector<std::size_t>& before, const std::vector<std::size_t>& after,
                    std::vector<std::size_t>& changed) {
    // Segments between vertices both share are the same: what differs begins
    // with the segment from the last shared vertex.
    const auto differ = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
    if (differ.first == before.end() && differ.second == after.end()) return;
    const std::size_t shared = static_cast<std::size_t>(differ.first - before.begin());
    const std::size_t from = shared > 0 ? shared - 1 : 0;
    for (const std::vector<std::size_t>* tail : {&before, &after})
        std::copy_if(tail->begin() + static_cast<std::ptrdiff_t>(from), tail->end(),
                     std::back_inserter(changed), [](std::size_t point) { return point != kLineBreak; });
}

// Times out of order: every point is drawn in file order; consecutive points of
// one pixel column still share a group.
void reduceUnsorted(const GraphPointIndex& index, const ChunkedSeries& values, std::size_t n,
                    const GraphTraceRequest& r, GraphTrace& trace) {
    const GraphPointIndex::Range visible = index.visibleRange(r.left, r.right);
    trace.startPoint = visible.start;
    trace.endPoint = visible.end;
    TraceWriter writer(trace, index, values);
    // Over the index range of the visible points, as for ascending times.
    if (visible.end > 0)
        trace.visible = writer.over(static_cast<std::size_t>(visible.start - 1),
                                    std::min(static_cast<std::size_t>(visible.end), n));
    const ChunkedSeries& times = *index.times();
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
        writer.group(i, j, runStart, runStart);
        i = j;
    }
}

std::size_t usablePoints(const GraphPointIndex& index, const ChunkedSeries& values) {
    return std::min(static_cast<std::size_t>(index.size()), values.size());
}

} // namespace

GraphTrace reduceTrace(const GraphPointIndex& index, const ChunkedSeries& values,
                       const GraphTraceRequest& request) {
    GraphTrace trace;
    const std::size_t n = usablePoints(index, values);
    trace.points = n;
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

bool extendTrace(GraphTrace& trace, const GraphPointIndex& index, const ChunkedSeries& values,
                 const GraphTraceRequest& request, std::vector<std::size_t>& changed) {
    const std::size_t n = usablePoints(index, values);
    if (!trace.extendable || !index.sorted() || n < trace.points) return false;
    if (trace.endPoint == 0) trace.startPoint = index.size() + 1;
    // A last group that ended before the last point ended at the point after
    // the range: every later point lies after it too.
    if (n == trace.points || trace.last.to < trace.points) {
        trace.points = n;
        return true;
    }
    const GraphTrace::LastGroup last = trace.last;
    std::vector<std::size_t> before;
    collectFrom(trace, last, before);
    trace.lines.resize(last.lines);
    trace.lineValues.resize(last.lines);
    if (!trace.lines.empty()) {
        trace.lines.back().resize(last.lastLine);
        trace.lineValues.back().resize(last.lastLine);
    }
    trace.dots.resize(last.dots);
    trace.visible = last.visible;
    // The points before reached the range, and the new ones lie after them.
    SortedSpan span;
    findSortedSpan(index, n, request, span);
    setVisiblePoints(trace, index, span);
    reduceGroups(index, values, request, span, last.from, trace);
    trace.points = n;
    std::vector<std::size_t> after;
    collectFrom(trace, last, after);
    collectChanged(before, after, changed);
    return true;
}

} // namespace talix
