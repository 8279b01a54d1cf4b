#include "data/chunked_series.h"

#include <algorithm>
#include <cstring>

namespace talix {

ChunkedSeries::ChunkedSeries(const ChunkedSeries& other) {
    *this = other;
}

ChunkedSeries& ChunkedSeries::operator=(const ChunkedSeries& other) {
    if (this == &other) return *this;
    m_chunks.clear();
    m_size = 0;
    reserve(other.m_size);
    for (std::size_t c = 0; c * kChunkSize < other.m_size; ++c) {
        const std::size_t n = std::min(kChunkSize, other.m_size - c * kChunkSize);
        std::memcpy(m_chunks[c]->values.get(), other.m_chunks[c]->values.get(), n * sizeof(double));
        std::memcpy(m_chunks[c]->flags.get(), other.m_chunks[c]->flags.get(), n);
    }
    m_size = other.m_size;
    return *this;
}

void ChunkedSeries::addChunk() {
    m_chunks.push_back(std::make_unique<Chunk>());
}

void ChunkedSeries::reserve(std::size_t n) {
    while (m_chunks.size() * kChunkSize < n)
        addChunk();
}

std::size_t ChunkedSeries::memoryBytes() const {
    return m_chunks.size() * (sizeof(Chunk) + kChunkSize * (sizeof(double) + 1)) +
           m_chunks.capacity() * sizeof(std::unique_ptr<Chunk>) + sizeof(*this);
}

} // namespace talix
