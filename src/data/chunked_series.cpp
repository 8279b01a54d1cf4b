#include "data/chunked_series.h"

#include <algorithm>
#include <cstring>

namespace talix {

namespace {

bool isPositiveZero(double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits == 0;
}

} // namespace

ChunkedSeries::ChunkedSeries(const ChunkedSeries& other) {
    *this = other;
}

ChunkedSeries& ChunkedSeries::operator=(const ChunkedSeries& other) {
    if (this == &other) return *this;
    m_chunks.clear();
    m_flags.clear();
    m_size = other.m_size;
    m_chunks.reserve(other.m_chunks.size());
    // Only the filled part of each block is copied; blocks of zeros stay shared.
    for (std::size_t c = 0; c * kChunkSize < other.m_size; ++c) {
        const double* from = other.m_chunks[c].get();
        if (from == sharedZeros()) {
            m_chunks.emplace_back(sharedZeros());
            continue;
        }
        const std::size_t n = std::min(kChunkSize, other.m_size - c * kChunkSize);
        m_chunks.emplace_back(new double[kChunkSize]);
        std::memcpy(m_chunks.back().get(), from, n * sizeof(double));
    }
    m_flags.resize(other.m_flags.size());
    for (std::size_t c = 0; c < other.m_flags.size(); ++c) {
        if (!other.m_flags[c]) continue;
        m_flags[c].reset(new std::uint8_t[kFlagBytes]);
        std::memcpy(m_flags[c].get(), other.m_flags[c].get(), kFlagBytes);
    }
    return *this;
}

void ChunkedSeries::addChunk() {
    m_chunks.emplace_back(new double[kChunkSize]);
}

double* ChunkedSeries::ownChunk(std::size_t chunk) {
    // Stands in for zeros up to the present size; later points are written as they arrive.
    const std::size_t first = chunk * kChunkSize;
    const std::size_t filled = m_size > first ? std::min(kChunkSize, m_size - first) : 0;
    Chunk own(new double[kChunkSize]);
    std::fill_n(own.get(), filled, 0.0);
    m_chunks[chunk] = std::move(own);
    return m_chunks[chunk].get();
}

void ChunkedSeries::appendZeros(std::size_t n) {
    while (n > 0) {
        const std::size_t chunk = m_size >> kChunkBits;
        const std::size_t offset = m_size & kChunkMask;
        const std::size_t count = std::min(n, kChunkSize - offset);
        if (chunk == m_chunks.size()) {
            if (offset == 0)
                m_chunks.emplace_back(sharedZeros());
            else
                addChunk();
        }
        double* values = m_chunks[chunk].get();
        if (values != sharedZeros()) std::fill_n(values + offset, count, 0.0);
        m_size += count;
        n -= count;
    }
}

void ChunkedSeries::setValue(std::size_t i, double v) {
    double* values = m_chunks[i >> kChunkBits].get();
    if (values == sharedZeros()) {
        if (isPositiveZero(v)) return;
        values = ownChunk(i >> kChunkBits);
    }
    values[i & kChunkMask] = v;
}

void ChunkedSeries::setFlags(std::size_t i, std::uint8_t f) {
    const std::size_t chunk = i >> kChunkBits;
    f &= kFlagMask;
    if (chunk >= m_flags.size() || !m_flags[chunk]) {
        if (f == 0) return;
        if (chunk >= m_flags.size()) m_flags.resize(chunk + 1);
        m_flags[chunk].reset(new std::uint8_t[kFlagBytes]());
    }
    const std::size_t offset = i & kChunkMask;
    std::uint8_t& byte = m_flags[chunk][offset >> 2];
    byte = static_cast<std::uint8_t>((byte & ~(kFlagMask << flagShift(offset))) | (f << flagShift(offset)));
}

void ChunkedSeries::reserve(std::size_t n) {
    const std::size_t chunks = (n + kChunkMask) >> kChunkBits;
    if (chunks > m_chunks.capacity()) m_chunks.reserve(chunks);
    while (m_chunks.size() < chunks)
        addChunk();
}

std::size_t ChunkedSeries::memoryBytes() const {
    std::size_t bytes = sizeof(*this) + m_chunks.capacity() * sizeof(Chunk) +
                        m_flags.capacity() * sizeof(std::unique_ptr<std::uint8_t[]>);
    for (const Chunk& chunk : m_chunks)
        if (chunk.get() != sharedZeros()) bytes += kChunkSize * sizeof(double);
    for (const auto& flags : m_flags)
        if (flags) bytes += kFlagBytes;
    return bytes;
}

} // namespace talix
