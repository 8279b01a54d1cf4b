#include "graph/graph_value_pyramid.h"

#include "data/chunked_series.h"

#include <algorithm>
#include <array>

namespace talix {

GraphValuePyramid::GraphValuePyramid(const ChunkedSeries& values) : m_values(&values) {
    update();
}

GraphValuePyramid::Node GraphValuePyramid::nodeOf(const RangeStatistics& s) {
    return {s.min, s.max, s.sum, static_cast<std::uint32_t>(s.minAt), static_cast<std::uint32_t>(s.maxAt)};
}

RangeStatistics GraphValuePyramid::statisticsOf(int level, std::size_t node) const {
    const Node& n = m_levels[static_cast<std::size_t>(level)][node];
    RangeStatistics s;
    s.minAt = n.minAt;
    s.maxAt = n.maxAt;
    s.min = n.min;
    s.max = n.max;
    s.sum = n.sum;
    s.count = kBlockSize << level;
    return s;
}

void GraphValuePyramid::update() {
    const std::size_t blocks = m_values->size() >> kBlockBits;
    // A series that lost points was refilled: it is taken in anew.
    if (!m_levels.empty() && blocks < m_levels.front().size()) m_levels.clear();
    if (m_levels.empty()) m_levels.emplace_back();
    std::vector<Node>& leaves = m_levels.front();
    if (blocks <= leaves.size()) return;
    if (leaves.empty()) leaves.reserve(blocks); // later appends grow it as a vector grows
    for (std::size_t b = leaves.size(); b < blocks; ++b)
        leaves.push_back(nodeOf(RangeStatistics::over(*m_values, b * kBlockSize, (b + 1) * kBlockSize)));
    // Each level above pairs the complete nodes of the one below, in point order.
    for (std::size_t level = 1; m_levels[level - 1].size() >= 2; ++level) {
        if (level == m_levels.size()) m_levels.emplace_back();
        const std::size_t complete = m_levels[level - 1].size() / 2;
        if (m_levels[level].empty()) m_levels[level].reserve(complete);
        for (std::size_t node = m_levels[level].size(); node < complete; ++node) {
            RangeStatistics s = statisticsOf(static_cast<int>(level - 1), 2 * node);
            s.merge(statisticsOf(static_cast<int>(level - 1), 2 * node + 1));
            m_levels[level].push_back(nodeOf(s));
        }
    }
}

RangeStatistics GraphValuePyramid::over(std::size_t from, std::size_t to) const {
    std::size_t first = (from + kBlockSize - 1) >> kBlockBits; // whole blocks [first, end)
    std::size_t end = std::min(to >> kBlockBits, m_levels.empty() ? 0 : m_levels.front().size());
    if (first >= end) return RangeStatistics::over(*m_values, from, to);
    RangeStatistics s = RangeStatistics::over(*m_values, from, first << kBlockBits);
    const std::size_t tail = end << kBlockBits;
    // Climbing the levels, the nodes of the left end come in point order, those
    // of the right end in reverse: they wait until the left end is done.
    std::array<std::pair<int, std::size_t>, 64> right;
    std::size_t rightCount = 0;
    for (int level = 0; first < end; ++level) {
        if (first & 1) s.merge(statisticsOf(level, first++));
        if (end & 1) right[rightCount++] = {level, --end};
        first >>= 1;
        end >>= 1;
    }
    while (rightCount > 0) {
        const auto& [level, node] = right[--rightCount];
        s.merge(statisticsOf(level, node));
    }
    s.merge(RangeStatistics::over(*m_values, tail, to));
    return s;
}

std::size_t GraphValuePyramid::memoryBytes() const {
    std::size_t bytes = sizeof(*this);
    for (const std::vector<Node>& level : m_levels)
        bytes += level.capacity() * sizeof(Node);
    return bytes;
}

} // namespace talix
