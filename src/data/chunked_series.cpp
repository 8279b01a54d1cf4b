#include "data/chunked_series.h"

#include <algorithm>
#include <cstring>

namespace talix {

ChunkedSeries::ChunkedSeries(const ChunkedSeries& other) { *this = other; }

ChunkedSeries& ChunkedSeries::operator=(const ChunkedSeries& other) {
    if (this == &other) return *this;
    chunks_.clear();
    size_ = 0;
    reserve(other.size_);
    for (std::size_t c = 0; c * kChunkSize < other.size_; ++c) {
        const std::size_t n = std::min(kChunkSize, other.size_ - c * kChunkSize);
        std::memcpy(chunks_[c]->values.get(), other.chunks_[c]->values.get(), n * sizeof(double));
        std::memcpy(chunks_[c]->flags.get(), other.chunks_[c]->flags.get(), n);
    }
    size_ = other.size_;
    return *this;
}

void ChunkedSeries::AddChunk() { chunks_.push_back(std::make_unique<Chunk>()); }

void ChunkedSeries::reserve(std::size_t n) {
    while (chunks_.size() * kChunkSize < n) AddChunk();
}

std::size_t ChunkedSeries::memoryBytes() const {
    return chunks_.size() * (sizeof(Chunk) + kChunkSize * (sizeof(double) + 1)) +
           chunks_.capacity() * sizeof(std::unique_ptr<Chunk>) + sizeof(*this);
}

} // namespace talix
