#pragma once
// What the graph needs to find points fast in a data set's time channel: whether
// the times are in ascending order (decided once per data set and extended as
// points are appended), the points that start a recording run, binary searches
// over the times, and the nearest point to a time for the readout. A data set
// whose times are out of order is still served, by linear scans.
#include <cstddef>
#include <vector>

namespace talix {

class ChunkedSeries;
class Class_AllData;

class GraphPointIndex {
public:
    // Visible points as 1-based indexes: start = size + 1 and end = 0 when none.
    struct Range {
        int start = 1;
        int end = 0;
    };

    // Follows a data set (nullptr: none) from its first point.
    void Reset(const Class_AllData* data);
    // Takes in the points appended since the last call.
    void Update();

    int Size() const { return static_cast<int>(checked_); }
    bool Sorted() const { return sorted_; }
    // Time of a 0-based point.
    double Time(std::size_t i) const;
    const ChunkedSeries* Times() const { return times_; }
    // 0-based points whose run marker is 1 or 2, ascending.
    const std::vector<std::size_t>& RunStarts() const { return run_starts_; }

    // Binary searches over 0-based points [from, to) of a sorted time channel:
    // the first point whose time is at or after t / after t; `to` when none.
    std::size_t LowerBound(double t, std::size_t from, std::size_t to) const;
    // LowerBound searching outwards from a guess (`hint`, anywhere in [from,
    // to]) first: fast when the answer lies near it, as it stays among points
    // in the cache.
    std::size_t LowerBoundNear(double t, std::size_t from, std::size_t to, std::size_t hint) const;
    std::size_t UpperBound(double t, std::size_t from, std::size_t to) const;

    // The points whose time lies within left..right (both included).
    Range VisibleRange(double left, double right) const;

    // The point (1-based) nearest to time t for the readout; 0 when t or all
    // the points lie outside left..right. A point outside the range is never
    // chosen over its neighbour inside it; equal distances give the earlier point.
    int NearestPoint(double t, double left, double right) const;

private:
    int NearestUnsorted(double t, double left, double right) const;

    const ChunkedSeries* times_ = nullptr;
    const ChunkedSeries* markers_ = nullptr;
    std::size_t checked_ = 0;
    bool sorted_ = true;
    std::vector<std::size_t> run_starts_;
};

} // namespace talix
