#include "data/run_markers.h"

#include <algorithm>

namespace talix {

void RunMarkers::append(double marker) {
    if (marker == 0.0) {
        m_values.appendZeros(1);
        return;
    }
    m_starts.push_back(m_values.size());
    m_values.push_back(1.0);
}

void RunMarkers::appendMarkers(const RunMarkers& other) {
    // Sizes first: other may be this list.
    const std::size_t offset = m_values.size();
    const std::size_t otherSize = other.m_values.size();
    const std::size_t otherStarts = other.m_starts.size();
    std::size_t copied = 0;
    for (std::size_t k = 0; k < otherStarts; ++k) {
        const std::size_t start = other.m_starts[k];
        m_values.appendZeros(start - copied);
        m_values.push_back(1.0);
        m_starts.push_back(offset + start);
        copied = start + 1;
    }
    m_values.appendZeros(otherSize - copied);
}

void RunMarkers::setValueAt(int index, double marker) {
    const auto point = static_cast<std::size_t>(index - 1);
    const auto at = std::lower_bound(m_starts.begin(), m_starts.end(), point);
    const bool present = at != m_starts.end() && *at == point;
    if (marker == 0.0) {
        if (present) m_starts.erase(at);
        m_values.setValue(point, 0.0);
    } else {
        if (!present) m_starts.insert(at, point);
        m_values.setValue(point, 1.0);
    }
}

bool RunMarkers::isRunStart(int index) const {
    return std::binary_search(m_starts.begin(), m_starts.end(), static_cast<std::size_t>(index - 1));
}

Channel RunMarkers::toChannel() const {
    Channel channel;
    channel.kind = kind;
    channel.reserve(size());
    for (int i = 1; i <= size(); ++i)
        channel.append(value(i));
    return channel;
}

std::size_t RunMarkers::memoryBytes() const {
    return sizeof(*this) - sizeof(m_values) + m_starts.capacity() * sizeof(std::size_t) +
           m_values.memoryBytes();
}

} // namespace talix
