#pragma once
// The smallest and largest value (the first point on ties) and the sum of every
// aligned block of 2^k points of one value series, k = 6, 7, 8, ...: the
// statistics of any run of points then cost the two partial blocks at its ends
// and at most two blocks a level, whatever its length. Built in one pass over
// the series and extended as points are appended; blocks of 64 points and up
// take about one byte a point (a value takes eight).
#include "data/huge_page_allocator.h"
#include "graph/axes_range_statistics.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace talix {

class ChunkedSeries;

class GraphValuePyramid {
public:
    static constexpr int kBlockBits = 6;
    static constexpr std::size_t kBlockSize = std::size_t{1} << kBlockBits;

    // Over all points of `values`, which must outlive it.
    explicit GraphValuePyramid(const ChunkedSeries& values);

    const ChunkedSeries& values() const { return *m_values; }
    // Takes in the points appended since the last call (all of them anew
    // when the series holds fewer than before).
    void update();
    // The same as RangeStatistics::over(values(), from, to): extremes and
    // their first points, count; the sum up to rounding (added block-wise).
    // Points beyond those taken in are read from the series.
    RangeStatistics over(std::size_t from, std::size_t to) const;
    // The extremes and their first points (and the count) as over() gives
    // them, without the sum (0). Taken from the largest whole blocks inside
    // the run down towards its ends, each end only as far as a block across it
    // could still hold an extreme; the points not in a whole block are read
    // only where theirs could. A pixel column's extremes thus come from a few
    // nodes near its middle, however many points it holds.
    RangeStatistics extremes(std::size_t from, std::size_t to) const;
    std::size_t memoryBytes() const;

private:
    struct Node {
        double min = 0.0;
        double max = 0.0;
        double sum = 0.0;
        std::uint32_t minAt = 0; // points stay below 2^31 (the point index counts in int)
        std::uint32_t maxAt = 0;
    };
    static Node nodeOf(const RangeStatistics& s);
    RangeStatistics statisticsOf(int level, std::size_t node) const;
    // Takes in the whole blocks [first, end) after the points of `s`.
    void takeNodes(RangeStatistics& s, std::size_t first, std::size_t end) const;

    // Room for the nodes of `leaves` blocks on every level, the nodes kept.
    void makeRoom(std::size_t leaves);
    Node* levelNodes(std::size_t level) { return m_nodes.get() + m_starts[level]; }
    const Node* levelNodes(std::size_t level) const { return m_nodes.get() + m_starts[level]; }

    struct Free {
        void operator()(Node* nodes) const { HugePageAllocator<Node>().deallocate(nodes, 0); }
    };
    using Storage = std::unique_ptr<Node[], Free>;

    const ChunkedSeries* m_values;
    // Level k holds the complete blocks of 2^(kBlockBits + k) points, all
    // levels in one stretch of memory: a pixel column's nodes lie far apart in
    // the large levels, and a stretch this size is given huge pages.
    Storage m_nodes;
    std::size_t m_room = 0;            // leaves there is room for
    std::size_t m_allocated = 0;       // nodes
    std::vector<std::size_t> m_sizes;  // nodes of each level
    std::vector<std::size_t> m_starts; // where each level begins
};

} // namespace talix
