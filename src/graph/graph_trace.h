#pragma once
// The trace of one graph reduced to what a screen can show: the points are
// grouped by pixel column (in time order) and each group contributes only its
// smallest and largest value, in time order, joined to what was drawn before.
// A point whose run marker is 1 or 2 starts a new line with a dot, so separate
// recording runs are never joined. With ascending times the time range and
// the groups are found by binary search, and the extremes of a group come from
// the index's pyramid of the values when it follows them: the cost is that of
// the pixel columns, not of the points (without a pyramid, one pass over the
// points in the range). Through the pyramid the sum of the visible points is
// taken over them at once, not group by group (the same up to rounding).
// Points appended to ascending times are taken in from the start of the last
// group only.
#include "graph/axes_range_statistics.h"

#include <cstddef>
#include <vector>

namespace talix {

class ChunkedSeries;
class GraphPointIndex;

struct GraphTraceRequest {
    double left = 0.0; // time range of the data area
    double right = 0.0;
    double columnOrigin = 0.0; // time at the left edge of pixel column 0
    double columnWidth = 0.0;  // days per pixel
    friend bool operator==(const GraphTraceRequest&, const GraphTraceRequest&) = default;
};

struct GraphTrace {
    // Lines through 0-based points, in drawing order; each line starts at the
    // first point drawn or at the start of a recording run.
    std::vector<std::vector<std::size_t>> lines;
    // The values of the lines' vertices, where the reduction had them at hand
    // (NaN where it did not, or they are not finite): the drawing reads only
    // the others from the series.
    std::vector<std::vector<double>> lineValues;
    // 0-based points drawn as a dot (starts of recording runs).
    std::vector<std::size_t> dots;
    // Points inside the time range, 1-based: start = size + 1, end = 0 when none.
    int startPoint = 1;
    int endPoint = 0;
    // Statistics of the points startPoint..endPoint.
    RangeStatistics visible;

    // How many points the trace was reduced from, and (ascending times only)
    // where its last group begins with what the trace held before it.
    struct LastGroup {
        std::size_t from = 0; // 0-based points [from, to)
        std::size_t to = 0;
        std::size_t lines = 0;    // lines before the group
        std::size_t lastLine = 0; // vertices of the last of those lines
        std::size_t dots = 0;
        RangeStatistics visible; // statistics before the group
    };
    std::size_t points = 0;
    bool extendable = false;
    LastGroup last;
};

// Only points 0..min(times, values) - 1 are used.
GraphTrace reduceTrace(const GraphPointIndex& index, const ChunkedSeries& values,
                       const GraphTraceRequest& request);

// Takes in the points appended since `trace` was reduced with the same request
// from the same series: the groups from the start of its last one on are
// reduced again, the same as a new reduction would make them. `changed` gets
// the vertices of the segments and dots that differ, before and after, with
// the vertex the first of them starts from. False (and the trace as it
// was) when only a new reduction can tell: times out of order, no group yet,
// or fewer points than before.
bool extendTrace(GraphTrace& trace, const GraphPointIndex& index, const ChunkedSeries& values,
                 const GraphTraceRequest& request, std::vector<std::size_t>& changed);

} // namespace talix
