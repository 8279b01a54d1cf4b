/*
 * Indexes the time series of a data set for drawing and hit testing. Update scans only the points
 * added since the last call. It records whether the times are still non-decreasing and collects
 * the 0-based indexes whose marker is 1 or 2. While the times are in order, range and
 * nearest-point lookups use binary searches. After one decrease or NaN, sorted_ stays false until
 * Reset, and lookups fall back to linear scans. Results are 1-based points, with 0 or an empty
 * range meaning none.
 */
#include "ui/display/graph_point_index.h"

#include "data/all_data.h"

#include <algorithm>
#include <cmath>

namespace talix {

namespace {

bool IsRunStart(double marker) {
    return marker == 1.0 || marker == 2.0;
}

} // namespace

void GraphPointIndex::Reset(const Class_AllData* data) {
    times_ = data ? &data->RecDate.Series() : nullptr;
    markers_ = data ? &data->DataType.Series() : nullptr;
    checked_ = 0;
    sorted_ = true;
    run_starts_.clear();
    // Reset clears the state and then scans the whole data set at once.
    Update();
}

void GraphPointIndex::Update() {
    if (!times_) return;
    const std::size_t size = times_->size();
    // checked_ counts the points already scanned, so a call without new points does nothing.
    if (size <= checked_) return;
    if (sorted_) {
        // The comparison continues from the last scanned point, so the order is also checked
        // across calls.
        double previous = checked_ > 0 ? times_->value(checked_ - 1) : -INFINITY;
        times_->ForEachRun(checked_, size, [&](const double* t, std::size_t, std::size_t n) {
            for (std::size_t i = 0; i < n && sorted_; ++i) {
                // NaN also breaks the order.
                if (!(t[i] >= previous)) sorted_ = false;
                previous = t[i];
            }
        });
    }
    const std::size_t markerEnd = std::min(size, markers_->size());
    if (checked_ < markerEnd) {
        markers_->ForEachRun(checked_, markerEnd, [&](const double* m, std::size_t first, std::size_t n) {
            for (std::size_t i = 0; i < n; ++i)
                if (IsRunStart(m[i])) run_starts_.push_back(first + i);
        });
    }
    checked_ = size;
}

double GraphPointIndex::Time(std::size_t i) const {
    return times_->value(i);
}

std::size_t GraphPointIndex::LowerBound(double t, std::size_t from, std::size_t to) const {
    while (from < to) {
        // Computing mid this way cannot overflow even for large indexes.
        const std::size_t mid = from + (to - from) / 2;
        if (times_->value(mid) < t)
            from = mid + 1;
        else
            to = mid;
    }
    return from;
}

std::size_t GraphPointIndex::LowerBoundNear(double t, std::size_t from, std::size_t to,
                                            std::size_t hint) const {
    hint = std::clamp(hint, from, to);
    std::size_t step = 1;
    if (hint < to && times_->value(hint) < t) {
        // The answer lies after the guess: steps of 1, 2, 4, ... upwards.
        std::size_t low = hint + 1;
        while (low < to) {
            // Probes grow outwards from the guess. With hint 10 and low 11 they fall on 11, 13,
            // 17, 25 and so on. The first probe at or after t bounds a binary search over [low,
            // probe].
            const std::size_t probe = std::min(low + step, to) - 1;
            if (times_->value(probe) >= t) return LowerBound(t, low, probe + 1);
            low = probe + 1;
            step *= 2;
        }
        return to;
    }
    // The answer lies at or before the guess: the same downwards.
    std::size_t high = hint;
    while (high > from) {
        const std::size_t probe = high - std::min(step, high - from);
        // Going down from high 10, the probes fall on 9, 7, 3. The first time below t puts the
        // answer in (probe, high].
        if (times_->value(probe) < t) return LowerBound(t, probe + 1, high);
        high = probe;
        step *= 2;
    }
    return from;
}

std::size_t GraphPointIndex::UpperBound(double t, std::size_t from, std::size_t to) const {
    while (from < to) {
        const std::size_t mid = from + (to - from) / 2;
        if (times_->value(mid) <= t)
            from = mid + 1;
        else
            to = mid;
    }
    return from;
}

GraphPointIndex::Range GraphPointIndex::VisibleRange(double left, double right) const {
    const int n = Size();
    // An empty range is encoded as start n + 1 above end 0.
    Range range{n + 1, 0};
    if (n == 0) return range;
    if (sorted_) {
        const std::size_t first = LowerBound(left, 0, checked_);
        const std::size_t end = UpperBound(right, first, checked_);
        // The 0-based half-open [first, end) becomes the 1-based inclusive first + 1 to end.
        if (first < end) range = {static_cast<int>(first) + 1, static_cast<int>(end)};
        return range;
    }
    // When unsorted, the range runs from the lowest to the highest point inside the window, so
    // points in between can lie outside it.
    times_->ForEachRun(0, checked_, [&](const double* t, std::size_t first, std::size_t count) {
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

int GraphPointIndex::NearestPoint(double t, double left, double right) const {
    const int n = Size();
    if (n == 0) return 0;
    if (!sorted_) return NearestUnsorted(t, left, right);
    const double firstTime = Time(0);
    const double lastTime = Time(checked_ - 1);
    if (lastTime < left || firstTime > right) return 0;
    if (t < left || t > right) return 0;
    // A t past either end gives the last or the first point.
    if (t >= lastTime) return n;
    if (t <= firstTime) return 1;
    // First point at or after t; it has a predecessor because t > the first time.
    const std::size_t i = LowerBound(t, 1, checked_);
    const double before = Time(i - 1);
    const double after = Time(i);
    const int point = static_cast<int>(i) + 1;
    // A neighbour outside the window is never chosen. On equal distances the earlier point wins:
    // with before 2.0, after 3.0 and t 2.5, the result is point - 1.
    if (before < left) return point;
    if (after > right) return point - 1;
    return (t - before > after - t) ? point : point - 1;
}

int GraphPointIndex::NearestUnsorted(double t, double left, double right) const {
    if (t < left || t > right) return 0;
    int best = 0;
    double bestDistance = INFINITY;
    times_->ForEachRun(0, checked_, [&](const double* times, std::size_t first, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            // A NaN time fails both comparisons and is skipped.
            if (!(times[i] >= left && times[i] <= right)) continue;
            const double distance = std::abs(times[i] - t);
            // The strict comparison keeps the lowest-numbered point when distances tie.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = static_cast<int>(first + i) + 1;
            }
        }
    });
    return best;
}

} // namespace talix
