#pragma once
// Minimum and maximum (the first point on ties) and the sum of values taken in
// point order, in one pass; runs of points can be merged in order. The
// statistics of a graph's visible points and the reduced trace share it.
#include <algorithm>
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

    // A sum beyond the double range (values near its ends) gives no average: the
    // nearest extreme is then shown, which all the values lie within.
    double average() const {
        if (count == 0) return 0.0;
        const double mean = sum / static_cast<double>(count);
        if (std::isfinite(mean) || !std::isfinite(min) || !std::isfinite(max)) return mean;
        return std::clamp(mean, min, max);
    }
};

} // namespace talix
