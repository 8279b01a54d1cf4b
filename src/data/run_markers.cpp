/*
 * Keeps run markers as an ascending list of 0-based start points plus a point count, so memory
 * grows with the runs, not the points; reads and edits search that list.
 */
#include "data/run_markers.h"

#include <algorithm>

namespace talix {

void RunMarkers::append(double marker) {
    if (marker != 0.0) m_starts.push_back(m_size);
    ++m_size;
}

void RunMarkers::appendMarkers(const RunMarkers& other) {
    // Sizes first: other may be this list.
    const std::size_t offset = m_size;
    const std::size_t otherSize = other.m_size;
    const std::size_t otherStarts = other.m_starts.size();
    for (std::size_t k = 0; k < otherStarts; ++k)
        m_starts.push_back(offset + other.m_starts[k]);
    m_size += otherSize;
}

void RunMarkers::appendRun(int points) {
    if (points <= 0) return;
    m_starts.push_back(m_size);
    m_size += static_cast<std::size_t>(points);
}

void RunMarkers::setValueAt(int index, double marker) {
    const auto point = static_cast<std::size_t>(index - 1);
    // lower_bound finds where the point is or would go, so an insert keeps the list ascending
    // without a sort.
    const auto at = std::lower_bound(m_starts.begin(), m_starts.end(), point);
    const bool present = at != m_starts.end() && *at == point;
    if (marker == 0.0 && present) m_starts.erase(at);
    if (marker != 0.0 && !present) m_starts.insert(at, point);
}

bool RunMarkers::isRunStart(int index) const {
    return std::binary_search(m_starts.begin(), m_starts.end(), static_cast<std::size_t>(index - 1));
}

std::size_t RunMarkers::memoryBytes() const {
    return sizeof(*this) + m_starts.capacity() * sizeof(std::size_t);
}

} // namespace talix
