#include "graph/axes_range_statistics.h"

#include "data/chunked_series.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace talix {

namespace {

// Two doubles side by side (one SSE2 register on x86-64, plain pairs elsewhere),
// and the comparison mask of two such pairs.
using DoublePair = double __attribute__((vector_size(16)));
using MaskPair = std::int64_t __attribute__((vector_size(16)));

// The first of n values equal to x, four at a time; n when there is none.
std::size_t findFirst(const double* v, std::size_t n, double x) {
    const DoublePair wanted = {x, x};
    std::size_t k = 0;
    for (; k + 4 <= n; k += 4) {
        DoublePair a;
        DoublePair b;
        std::memcpy(&a, v + k, sizeof a);
        std::memcpy(&b, v + k + 2, sizeof b);
        const MaskPair equal = (a == wanted) | (b == wanted);
        if (equal[0] | equal[1]) break;
    }
    for (; k < n; ++k)
        if (v[k] == x) return k;
    return n;
}

} // namespace

void RangeStatistics::add(const double* v, std::size_t first, std::size_t n) {
    if (n == 0) return;
    // First the extremes and the sum, four values at a time in independent
    // lanes (no branches, no step waiting on the one before), then where the
    // extremes first occur: the run is still in the cache for that second look.
    DoublePair low0 = {INFINITY, INFINITY};
    DoublePair low1 = low0;
    DoublePair high0 = {-INFINITY, -INFINITY};
    DoublePair high1 = high0;
    DoublePair sum0 = {0.0, 0.0};
    DoublePair sum1 = sum0;
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        DoublePair a;
        DoublePair b;
        std::memcpy(&a, v + i, sizeof a);
        std::memcpy(&b, v + i + 2, sizeof b);
        low0 = a < low0 ? a : low0;
        low1 = b < low1 ? b : low1;
        high0 = a > high0 ? a : high0;
        high1 = b > high1 ? b : high1;
        sum0 += a;
        sum1 += b;
    }
    double runLow = std::min(std::min(low0[0], low0[1]), std::min(low1[0], low1[1]));
    double runHigh = std::max(std::max(high0[0], high0[1]), std::max(high1[0], high1[1]));
    double runSum = (sum0[0] + sum0[1]) + (sum1[0] + sum1[1]);
    for (; i < n; ++i) {
        runLow = std::min(runLow, v[i]);
        runHigh = std::max(runHigh, v[i]);
        runSum += v[i];
    }
    // Earlier points keep their place on ties. (A run of NaN alone finds no
    // extreme and leaves the points as they were.)
    auto firstOf = [&](double x, std::size_t& at) {
        const std::size_t found = findFirst(v, n, x);
        if (found != n) at = first + found;
    };
    if (count == 0 || runLow < min) {
        firstOf(runLow, minAt);
        min = runLow;
    }
    if (count == 0 || runHigh > max) {
        firstOf(runHigh, maxAt);
        max = runHigh;
    }
    sum += runSum;
    count += n;
}

void RangeStatistics::merge(const RangeStatistics& later) {
    if (later.count == 0) return;
    if (count == 0 || later.min < min) {
        min = later.min;
        minAt = later.minAt;
    }
    if (count == 0 || later.max > max) {
        max = later.max;
        maxAt = later.maxAt;
    }
    sum += later.sum;
    count += later.count;
}

RangeStatistics RangeStatistics::over(const ChunkedSeries& values, std::size_t from, std::size_t to) {
    RangeStatistics stats;
    stats.minAt = stats.maxAt = from;
    if (from < to)
        values.forEachRun(from, to,
                          [&](const double* v, std::size_t first, std::size_t n) { stats.add(v, first, n); });
    return stats;
}

} // namespace talix
