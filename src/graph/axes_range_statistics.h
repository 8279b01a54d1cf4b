#pragma once
// Minimum and maximum (the first point on ties) and the sum of values taken in
// point order, in one pass; runs of points can be merged in order. The
// statistics of a graph's visible points and the reduced trace share it.
#include <cmath>
#include <cstddef>

namespace talix {

class ChunkedSeries;

struct RangeStatistics {
    std::size_t minAt = 0; // 0-based points
    std::size_t maxAt = 0;
    double min = INFINITY;
    double max = -INFINITY;
    double sum = 0.0;
    std::size_t count = 0;

    // Values of points first .. first + n - 1.
    void add(const double* values, std::size_t first, std::size_t n);
    // Points after those taken so far.
    void merge(const RangeStatistics& later);
    // Points [from, to) of a series; extremes at `from` when no value compares.
    static RangeStatistics over(const ChunkedSeries& values, std::size_t from, std::size_t to);

    double average() const { return count > 0 ? sum / static_cast<double>(count) : 0.0; }
};

} // namespace talix
