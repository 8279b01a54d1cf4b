/*
 * Keeps a running view of a data set's time channel for the graph. reset points it at a data set
 * and starts a new generation. update, called as points are appended, extends the ascending check
 * and the list of run starts over only the new points, and brings the followed value pyramids
 * along. The queries look only at the first m_checked points, so points appended after the last
 * update stay unseen until the next one. Sorted times are searched by bisection; once a new time
 * is lower than its predecessor, or is NaN, the queries use linear scans until the next reset.
 */
#include "graph/graph_point_index.h"

#include "data/data_set.h"

#include <algorithm>
#include <cmath>

namespace talix {

// Pyramids are dropped too, since they belong to the previous data set's series. The closing
// update takes in every point the new data set already holds.
void GraphPointIndex::reset(const DataSet* data) {
    m_times = data ? &data->times.series() : nullptr;
    m_markers = data ? &data->runMarkers : nullptr;
    m_checked = 0;
    ++m_generation;
    m_sorted = true;
    m_runStarts.clear();
    m_pyramids.clear();
    update();
}

void GraphPointIndex::update() {
    for (GraphValuePyramid& pyramid : m_pyramids)
        pyramid.update();
    if (!m_times) return;
    const std::size_t size = m_times->size();
    if (size <= m_checked) return;
    if (m_sorted) {
        // The check resumes at the last point already checked, so each point is compared once
        // across updates; -INFINITY lets the very first point pass.
        double previous = m_checked > 0 ? m_times->value(m_checked - 1) : -INFINITY;
        m_times->forEachRun(m_checked, size, [&](const double* t, std::size_t, std::size_t n) {
            for (std::size_t i = 0; i < n && m_sorted; ++i) {
                // NaN also breaks the order.
                if (!(t[i] >= previous)) m_sorted = false;
                previous = t[i];
            }
        });
    }
    // The run starts among the points taken in since the last update.
    const std::size_t markerEnd = std::min(size, static_cast<std::size_t>(m_markers->size()));
    const std::vector<std::size_t>& starts = m_markers->starts();
    // lower_bound from m_checked skips the starts taken in earlier updates. A start is added only
    // if it lies below both the point count and the markers' size.
    for (auto at = std::lower_bound(starts.begin(), starts.end(), m_checked);
         at != starts.end() && *at < markerEnd; ++at)
        m_runStarts.push_back(*at);
    m_checked = size;
}

void GraphPointIndex::followValues(const ChunkedSeries& values) {
    if (!pyramidOf(values)) m_pyramids.emplace_back(values);
}

const GraphValuePyramid* GraphPointIndex::pyramidOf(const ChunkedSeries& values) const {
    for (const GraphValuePyramid& pyramid : m_pyramids)
        if (&pyramid.values() == &values) return &pyramid;
    return nullptr;
}

std::size_t GraphPointIndex::lowerBound(double t, std::size_t from, std::size_t to) const {
    while (from < to) {
        const std::size_t mid = from + (to - from) / 2;
        if (m_times->value(mid) < t)
            from = mid + 1;
        else
            to = mid;
    }
    return from;
}

// Gallops from the hint in doubling steps until a probe brackets the answer, then bisects only
// that bracket. Example: with time(10) < t and hint 10, the probes are 11, 13, 17, …; if time(13)
// is the first at or after t, the search runs over [12, 14).
std::size_t GraphPointIndex::lowerBoundNear(double t, std::size_t from, std::size_t to,
                                            std::size_t hint) const {
    hint = std::clamp(hint, from, to);
    std::size_t step = 1;
    if (hint < to && m_times->value(hint) < t) {
        // The answer lies after the guess: steps of 1, 2, 4, ... upwards.
        std::size_t low = hint + 1;
        while (low < to) {
            const std::size_t probe = std::min(low + step, to) - 1;
            if (m_times->value(probe) >= t) return lowerBound(t, low, probe + 1);
            low = probe + 1;
            step *= 2;
        }
        return to;
    }
    // The answer lies at or before the guess: the same downwards.
    std::size_t high = hint;
    while (high > from) {
        const std::size_t probe = high - std::min(step, high - from);
        // The answer lies in (probe, high]; lowerBound returns high when no point before it
        // qualifies.
        if (m_times->value(probe) < t) return lowerBound(t, probe + 1, high);
        high = probe;
        step *= 2;
    }
    return from;
}

std::size_t GraphPointIndex::upperBound(double t, std::size_t from, std::size_t to) const {
    while (from < to) {
        const std::size_t mid = from + (to - from) / 2;
        if (m_times->value(mid) <= t)
            from = mid + 1;
        else
            to = mid;
    }
    return from;
}

// When sorted, upperBound's exclusive 0-based end equals the 1-based index of the last point
// inside. Example: times 1, 2, 3, 4 with left 2 and right 3 give first 1 and end 3, so the range
// is points 2..3.
GraphPointIndex::Range GraphPointIndex::visibleRange(double left, double right) const {
    const int n = size();
    Range range{n + 1, 0};
    if (n == 0) return range;
    if (m_sorted) {
        const std::size_t first = lowerBound(left, 0, m_checked);
        const std::size_t end = upperBound(right, first, m_checked);
        if (first < end) range = {static_cast<int>(first) + 1, static_cast<int>(end)};
        return range;
    }
    // When unsorted, the range spans the lowest and highest points inside left..right, so points
    // between them may lie outside it.
    m_times->forEachRun(0, m_checked, [&](const double* t, std::size_t first, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (t[i] >= left && t[i] <= right) {
                const int point = static_cast<int>(first + i) + 1;
                range.start = std::min(range.start, point);
                range.end = std::max(range.end, point);
            }
        }
    });
    return range;
}

int GraphPointIndex::nearestPoint(double t, double left, double right) const {
    const int n = size();
    if (n == 0) return 0;
    if (!m_sorted) return nearestUnsorted(t, left, right);
    const double firstTime = time(0);
    const double lastTime = time(m_checked - 1);
    // Either every time or t itself lies outside the window.
    if (lastTime < left || firstTime > right) return 0;
    if (t < left || t > right) return 0;
    if (t >= lastTime) return n;
    if (t <= firstTime) return 1;
    // First point at or after t; it has a predecessor because t > the first time.
    const std::size_t i = lowerBound(t, 1, m_checked);
    const double before = time(i - 1);
    const double after = time(i);
    const int point = static_cast<int>(i) + 1;
    // Example: with before 2, after 4 and t 3 the distances are equal, so the earlier point, point
    // - 1, is returned.
    if (before < left) return point;
    if (after > right) return point - 1;
    return (t - before > after - t) ? point : point - 1;
}

// On a tie the point met first is kept, because only a strictly smaller distance replaces the
// best.
int GraphPointIndex::nearestUnsorted(double t, double left, double right) const {
    if (t < left || t > right) return 0;
    int best = 0;
    double bestDistance = INFINITY;
    m_times->forEachRun(0, m_checked, [&](const double* times, std::size_t first, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            if (!(times[i] >= left && times[i] <= right)) continue;
            const double distance = std::abs(times[i] - t);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = static_cast<int>(first + i) + 1;
            }
        }
    });
    return best;
}

} // namespace talix
