#include "data/chunked_series.h"

#include "data/huge_page_allocator.h"

#include <algorithm>
#include <cstring>
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace talix {

ChunkedSeries::ChunkedSeries(const ChunkedSeries& other) {
    *this = other;
}

ChunkedSeries& ChunkedSeries::operator=(const ChunkedSeries& other) {
    if (this == &other) return *this;
    m_chunks.clear();
    m_flags.clear();
    m_size = other.m_size;
    m_chunks.reserve(other.m_chunks.size());
    // Only the filled part of each block is copied.
    for (std::size_t c = 0; c * kChunkSize < other.m_size; ++c) {
        const double* from = other.m_chunks[c].get();
        const std::size_t n = std::min(kChunkSize, other.m_size - c * kChunkSize);
        m_chunks.push_back(newChunk(other.m_size > kChunkSize));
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

void ChunkedSeries::FreeChunk::operator()(double* values) const {
    std::free(values);
}

ChunkedSeries::Chunk ChunkedSeries::newChunk(bool large) {
    return Chunk(static_cast<double*>(allocateLarge(kChunkSize * sizeof(double), large)));
}

void ChunkedSeries::addChunk() {
    // A series that grows past its first block is a large one.
    [[maybe_unused]] const bool growing = m_size != 0 && m_size == m_chunks.size() * kChunkSize;
    const bool large = !m_chunks.empty();
    m_chunks.push_back(newChunk(large));
    if (m_chunks.size() == 2) offerHugePages(m_chunks.front().get(), kChunkSize * sizeof(double));
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    // Its next blocks' pages are set up in one go rather than one fault a page.
    // (Blocks set aside ahead by reserve are left to be touched as points arrive.)
    if (growing) madvise(m_chunks.back().get(), kChunkSize * sizeof(double), MADV_POPULATE_WRITE);
#endif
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

void ChunkedSeries::appendMoved(ChunkedSeries&& other) {
    if (&other == this || other.m_size == 0) return;
    const std::size_t filled = m_size & kChunkMask;       // values in this series' last block
    m_chunks.resize((m_size + kChunkMask) >> kChunkBits); // no room set aside any longer
    if (filled != 0) {
        // This series' last block is filled up from the other's first values,
        // and the other's values move down within its own blocks, whose pages
        // are already there: no block is added, and the other's last one may go.
        const std::size_t taken = std::min(kChunkSize - filled, other.m_size);
        std::memcpy(m_chunks.back().get() + filled, other.m_chunks[0].get(), taken * sizeof(double));
        m_size += taken;
        other.shiftDown(taken);
    }
    for (std::size_t c = 0; c * kChunkSize < other.m_size; ++c)
        m_chunks.push_back(std::move(other.m_chunks[c]));
    m_size += other.m_size;
    other.m_chunks.clear();
    other.m_flags.clear();
    other.m_size = 0;
}

void ChunkedSeries::shiftDown(std::size_t places) {
    const std::size_t size = m_size - places;
    for (std::size_t c = 0; c * kChunkSize < size; ++c) {
        double* block = m_chunks[c].get();
        const std::size_t count = std::min(kChunkSize, m_size - c * kChunkSize); // values in the block
        std::memmove(block, block + places, (count - places) * sizeof(double));
        // The next block's first values take the places freed at the end.
        const std::size_t next = std::min(places, m_size - std::min(m_size, (c + 1) * kChunkSize));
        if (next > 0) std::memcpy(block + count - places, m_chunks[c + 1].get(), next * sizeof(double));
    }
    m_chunks.resize((size + kChunkMask) >> kChunkBits);
    m_flags.clear();
    m_size = size;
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
    bytes += m_chunks.size() * kChunkSize * sizeof(double);
    for (const auto& flags : m_flags)
        if (flags) bytes += kFlagBytes;
    return bytes;
}

} // namespace talix
