#pragma once
// What the graph needs to find points fast in a data set's time channel: whether
// the times are in ascending order (decided once per data set and extended as
// points are appended), the points that start a recording run, binary searches
// over the times, and the nearest point to a time for the readout. A data set
// whose times are out of order is still served, by linear scans. For the
// value series it is asked to follow it also keeps a min/max pyramid, so that
// a trace reduction costs the pixel columns rather than the points.
#include "data/chunked_series.h"
#include "graph/graph_value_pyramid.h"

#include <cstddef>
#include <vector>

namespace talix {

class RunMarkers;
class DataSet;

class GraphPointIndex {
public:
    // Visible points as 1-based indexes: start = size + 1 and end = 0 when none.
    struct Range {
        int start = 1;
        int end = 0;
    };

    // Follows a data set (nullptr: none) from its first point.
    void reset(const DataSet* data);
    // Takes in the points appended since the last call, in the pyramids too.
    void update();
    // Keeps a pyramid of a value series of the data set (a channel's values as
    // shown) from now until the next reset; built on the first call.
    void followValues(const ChunkedSeries& values);
    // The pyramid of a followed series; nullptr for any other.
    const GraphValuePyramid* pyramidOf(const ChunkedSeries& values) const;

    int size() const { return static_cast<int>(m_checked); }
    // Counts the resets: what was worked out from the points of one reset is
    // not taken for those of another.
    unsigned generation() const { return m_generation; }
    bool sorted() const { return m_sorted; }
    // Time of a 0-based point.
    double time(std::size_t i) const { return m_times->value(i); }
    // Asks for the time of a 0-based point ahead of its read.
    void prefetchTime(std::size_t i) const {
        __builtin_prefetch(m_times->blockOf(i) + (i & ChunkedSeries::kChunkMask));
    }
    const ChunkedSeries* times() const { return m_times; }
    // 0-based points whose run marker is 1 or 2, ascending.
    const std::vector<std::size_t>& runStarts() const { return m_runStarts; }

    // Binary searches over 0-based points [from, to) of a sorted time channel:
    // the first point whose time is at or after t / after t; `to` when none.
    std::size_t lowerBound(double t, std::size_t from, std::size_t to) const;
    // lowerBound searching outwards from a guess (`hint`, anywhere in [from,
    // to]) first: fast when the answer lies near it, as it stays among points
    // in the cache.
    std::size_t lowerBoundNear(double t, std::size_t from, std::size_t to, std::size_t hint) const;
    std::size_t upperBound(double t, std::size_t from, std::size_t to) const;

    // The points whose time lies within left..right (both included).
    Range visibleRange(double left, double right) const;

    // The point (1-based) nearest to time t for the readout; 0 when t or all
    // the points lie outside left..right. A point outside the range is never
    // chosen over its neighbour inside it; equal distances give the earlier point.
    int nearestPoint(double t, double left, double right) const;

private:
    int nearestUnsorted(double t, double left, double right) const;

    const ChunkedSeries* m_times = nullptr;
    const RunMarkers* m_markers = nullptr;
    std::size_t m_checked = 0;
    unsigned m_generation = 0;
    bool m_sorted = true;
    std::vector<std::size_t> m_runStarts;
    std::vector<GraphValuePyramid> m_pyramids;
};

} // namespace talix
