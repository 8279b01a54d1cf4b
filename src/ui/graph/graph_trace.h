#pragma once
// The trace of one graph reduced to what a screen can show: the points are
// grouped by pixel column (in time order) and each group contributes only its
// smallest and largest value, in time order, joined to what was drawn before.
// A point whose run marker is 1 or 2 starts a new line with a dot, so separate
// recording runs are never joined. One pass over the points in the time range
// (found by binary search when the times are ascending).
#include "ui/graph/axes_range_statistics.h"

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
};

struct GraphTrace {
    // Lines through 0-based points, in drawing order; each line starts at the
    // first point drawn or at the start of a recording run.
    std::vector<std::vector<std::size_t>> lines;
    // 0-based points drawn as a dot (starts of recording runs).
    std::vector<std::size_t> dots;
    // Points inside the time range, 1-based: start = size + 1, end = 0 when none.
    int startPoint = 1;
    int endPoint = 0;
    // Statistics of the points startPoint..endPoint.
    RangeStatistics visible;
};

// Only points 0..min(times, values) - 1 are used.
GraphTrace reduceTrace(const GraphPointIndex& index, const ChunkedSeries& values,
                       const GraphTraceRequest& request);

} // namespace talix
