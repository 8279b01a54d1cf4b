#include "graph/graph_value_pyramid.h"

#include "data/chunked_series.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <type_traits>

namespace talix {

GraphValuePyramid::GraphValuePyramid(const ChunkedSeries& values) : m_values(&values) {
    update();
}

GraphValuePyramid::Node GraphValuePyramid::nodeOf(const RangeStatistics& s) {
    return {s.min, s.max, s.sum, static_cast<std::uint32_t>(s.minAt), static_cast<std::uint32_t>(s.maxAt)};
}

RangeStatistics GraphValuePyramid::statisticsOf(int level, std::size_t node) const {
    const Node& n = levelNodes(static_cast<std::size_t>(level))[node];
    RangeStatistics s;
    s.minAt = n.minAt;
    s.maxAt = n.maxAt;
    s.min = n.min;
    s.max = n.max;
    s.sum = n.sum;
    s.count = kBlockSize << level;
    return s;
}

void GraphValuePyramid::makeRoom(std::size_t leaves) {
    // Level k has room for leaves >> k nodes, after the levels below it.
    std::vector<std::size_t> starts;
    std::size_t total = 0;
    // Each level starts on an even node: a node and the one it pairs with share a line.
    for (std::size_t room = leaves; room > 0; room >>= 1) {
        starts.push_back(total);
        total += room + (room & 1);
    }
    Storage nodes(HugePageAllocator<Node>().allocate(total));
    for (std::size_t level = 0; level < m_sizes.size(); ++level)
        std::copy_n(levelNodes(level), m_sizes[level], nodes.get() + starts[level]);
    m_nodes = std::move(nodes);
    m_starts = std::move(starts);
    m_room = leaves;
    m_allocated = total;
}

void GraphValuePyramid::update() {
    const std::size_t blocks = m_values->size() >> kBlockBits;
    // A series that lost points was refilled: it is taken in anew.
    if (!m_sizes.empty() && blocks < m_sizes.front()) m_sizes.clear();
    const std::size_t taken = m_sizes.empty() ? 0 : m_sizes.front();
    if (blocks <= taken) return;
    // Room for all the leaves at first; later appends double it as a vector grows.
    if (blocks > m_room) makeRoom(taken == 0 ? blocks : std::max(blocks, 2 * m_room));
    if (m_sizes.empty()) m_sizes.push_back(0);
    Node* leaves = levelNodes(0);
    for (std::size_t b = taken; b < blocks; ++b)
        leaves[b] = nodeOf(RangeStatistics::over(*m_values, b * kBlockSize, (b + 1) * kBlockSize));
    m_sizes.front() = blocks;
    // Each level above pairs the complete nodes of the one below, in point order.
    for (std::size_t level = 1; m_sizes[level - 1] >= 2; ++level) {
        if (level == m_sizes.size()) m_sizes.push_back(0);
        const std::size_t complete = m_sizes[level - 1] / 2;
        Node* nodes = levelNodes(level);
        for (std::size_t node = m_sizes[level]; node < complete; ++node) {
            RangeStatistics s = statisticsOf(static_cast<int>(level - 1), 2 * node);
            s.merge(statisticsOf(static_cast<int>(level - 1), 2 * node + 1));
            nodes[node] = nodeOf(s);
        }
        m_sizes[level] = complete;
    }
}

namespace {

template <typename T> using BitsOf = std::conditional_t<sizeof(T) == 8, std::uint64_t, std::uint32_t>;

// `a` where the mask is all ones, `b` where it is zero.
template <typename T> T select(std::uint64_t mask, T a, T b) {
    const auto bitsOf = [](T x) { return static_cast<std::uint64_t>(std::bit_cast<BitsOf<T>>(x)); };
    return std::bit_cast<T>(static_cast<BitsOf<T>>((bitsOf(a) & mask) | (bitsOf(b) & ~mask)));
}

std::uint64_t maskOf(bool b) {
    return -static_cast<std::uint64_t>(b);
}

} // namespace

void GraphValuePyramid::takeNodes(RangeStatistics& s, std::size_t first, std::size_t end) const {
    // First the nodes, without a branch on their places: climbing the levels,
    // those of the left end come in point order, those of the right end in
    // reverse (they are taken after the left end's).
    const Node* nodes[128];
    std::size_t counts[128];
    std::size_t left = 0;
    std::size_t right = 128;
    for (std::size_t level = 0; first < end; ++level) {
        const Node* row = levelNodes(level);
        const std::size_t count = kBlockSize << level;
        const std::size_t takeFirst = first & 1;
        const std::size_t takeEnd = end & 1;
        nodes[left] = row + first;
        counts[left] = count;
        left += takeFirst;
        first += takeFirst;
        end -= takeEnd;
        nodes[right - 1] = row + end;
        counts[right - 1] = count;
        right -= takeEnd;
        first >>= 1;
        end >>= 1;
    }
    // Then their statistics in point order. The extremes are chosen by masks:
    // which node holds them cannot be foreseen.
    double min = s.min;
    double max = s.max;
    std::size_t minAt = s.minAt;
    std::size_t maxAt = s.maxAt;
    double sum = s.sum;
    std::size_t points = s.count;
    auto take = [&](const Node& n, std::size_t count) {
        const bool empty = points == 0;
        const std::uint64_t lower = maskOf(empty | (n.min < min));
        const std::uint64_t higher = maskOf(empty | (n.max > max));
        min = select(lower, n.min, min);
        minAt = select<std::size_t>(lower, n.minAt, minAt);
        max = select(higher, n.max, max);
        maxAt = select<std::size_t>(higher, n.maxAt, maxAt);
        sum += n.sum;
        points += count;
    };
    for (std::size_t k = 0; k < left; ++k)
        take(*nodes[k], counts[k]);
    for (std::size_t k = right; k < 128; ++k)
        take(*nodes[k], counts[k]);
    s.min = min;
    s.max = max;
    s.minAt = minAt;
    s.maxAt = maxAt;
    s.sum = sum;
    s.count = points;
}

RangeStatistics GraphValuePyramid::over(std::size_t from, std::size_t to) const {
    const std::size_t first = (from + kBlockSize - 1) >> kBlockBits; // whole blocks [first, end)
    const std::size_t end = std::min(to >> kBlockBits, m_sizes.empty() ? 0 : m_sizes.front());
    if (first >= end) return RangeStatistics::over(*m_values, from, to);
    RangeStatistics s = RangeStatistics::over(*m_values, from, first << kBlockBits);
    takeNodes(s, first, end);
    s.merge(RangeStatistics::over(*m_values, end << kBlockBits, to));
    return s;
}

RangeStatistics GraphValuePyramid::extremes(std::size_t from, std::size_t to) const {
    const std::size_t first = (from + kBlockSize - 1) >> kBlockBits; // whole blocks [first, end)
    const std::size_t end = std::min(to >> kBlockBits, m_sizes.empty() ? 0 : m_sizes.front());
    if (first >= end) return RangeStatistics::over(*m_values, from, to);
    const std::size_t head = first << kBlockBits;
    const std::size_t tail = end << kBlockBits;
    // The highest level with a whole node inside: one or two of its nodes
    // make the middle, whose extremes are known before any edge is looked at.
    int top = 0;
    while (((first + (std::size_t{2} << top) - 1) >> (top + 1)) < (end >> (top + 1)))
        ++top;
    const std::size_t a = (first + (std::size_t{1} << top) - 1) >> top; // middle nodes [a, b)
    const std::size_t b = end >> top;
    const Node* middle = levelNodes(static_cast<std::size_t>(top));
    double min = middle[a].min;
    double max = middle[a].max;
    if (b - a > 1) {
        min = std::min(min, middle[a + 1].min);
        max = std::max(max, middle[a + 1].max);
    }
    auto takeIn = [&](const Node& n) {
        min = std::min(min, n.min);
        max = std::max(max, n.max);
    };
    // Going down both edges level by level, the whole nodes next to what is
    // taken are taken; a node across an edge, or the one beside a node just
    // taken (which holds what is left on that side, on the same line), is
    // looked at, and where none of its values could be an extreme, nothing
    // beyond it on that side is.
    // Before the middle an equal value counts (the first point wins ties),
    // after it only one beyond. (Blocks of NaN alone compare as infinities:
    // their points count where they must.)
    const Node* before[64]; // in reverse point order
    const Node* after[64];
    int nBefore = 0;
    int nAfter = 0;
    auto beforeCounts = [&](const Node& n) { return n.min <= min || n.max >= max; };
    auto afterCounts = [&](const Node& n) { return n.min < min || n.max > max; };
    const Node* leaves = levelNodes(0);
    bool headCounts = from < head;
    bool tailCounts = to > tail;
    bool beforeOpen = true; // whether anything before the blocks taken may count
    bool afterOpen = true;
    std::size_t p = a << top; // the first block taken before the middle
    std::size_t q = b << top; // past the last block taken after the middle
    for (int level = std::max(top - 1, 0); level >= 0; --level) {
        const std::size_t size = std::size_t{1} << level;
        const Node* row = levelNodes(static_cast<std::size_t>(level));
        beforeOpen = beforeOpen && (p > first || headCounts);
        if (beforeOpen) {
            const Node& n = row[(p >> level) - 1];
            if (p - size >= first) {
                before[nBefore++] = &n;
                takeIn(n);
                p -= size;
                if ((p > first || headCounts) && !beforeCounts(*(&n - 1))) beforeOpen = false;
            } else if (!beforeCounts(n)) {
                beforeOpen = false;
            }
        }
        afterOpen = afterOpen && (q < end || tailCounts);
        // Nodes past the blocks taken in are not there yet: their points are read.
        if (afterOpen && (q >> level) < m_sizes[static_cast<std::size_t>(level)]) {
            const Node& n = row[q >> level];
            if (q + size <= end) {
                after[nAfter++] = &n;
                takeIn(n);
                q += size;
                if ((q < end || tailCounts) && (q >> level) < m_sizes[static_cast<std::size_t>(level)] &&
                    !afterCounts(*(&n + 1)))
                    afterOpen = false;
            } else if (!afterCounts(n)) {
                afterOpen = false;
            }
        }
    }
    // The points beyond the whole blocks, against all of them.
    headCounts = headCounts && beforeOpen && beforeCounts(leaves[first - 1]);
    tailCounts = tailCounts && afterOpen && (end >= m_sizes.front() || afterCounts(leaves[end]));
    // The parts that count, merged in point order.
    RangeStatistics s;
    s.minAt = s.maxAt = from;
    if (headCounts) s = RangeStatistics::over(*m_values, from, head);
    auto merge = [&](const Node& n) {
        if (s.count == 0 || n.min < s.min) {
            s.min = n.min;
            s.minAt = n.minAt;
        }
        if (s.count == 0 || n.max > s.max) {
            s.max = n.max;
            s.maxAt = n.maxAt;
        }
        s.count = 1;
    };
    for (int k = nBefore - 1; k >= 0; --k)
        merge(*before[k]);
    merge(middle[a]);
    if (b - a > 1) merge(middle[a + 1]);
    for (int k = 0; k < nAfter; ++k)
        merge(*after[k]);
    if (tailCounts) s.merge(RangeStatistics::over(*m_values, tail, to));
    s.sum = 0.0;
    s.count = to - from;
    return s;
}

std::size_t GraphValuePyramid::memoryBytes() const {
    return sizeof(*this) + m_allocated * sizeof(Node) +
           (m_sizes.capacity() + m_starts.capacity()) * sizeof(std::size_t);
}

} // namespace talix
