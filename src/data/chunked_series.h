#pragma once
// Append-only storage of doubles with one flag byte beside each value, held in
// fixed blocks: no copying when it grows, about 9 bytes a point, contiguous
// runs for fast loops. Indexes here are 0-based.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace talix {

class ChunkedSeries {
public:
    static constexpr int kChunkBits = 14;
    static constexpr std::size_t kChunkSize = std::size_t{1} << kChunkBits; // 16384 points
    static constexpr std::size_t kChunkMask = kChunkSize - 1;

    ChunkedSeries() = default;
    ChunkedSeries(const ChunkedSeries& other);
    ChunkedSeries& operator=(const ChunkedSeries& other);
    ChunkedSeries(ChunkedSeries&&) noexcept = default;
    ChunkedSeries& operator=(ChunkedSeries&&) noexcept = default;

    std::size_t size() const { return m_size; }
    void push_back(double value) {
        if ((m_size & kChunkMask) == 0 && (m_size >> kChunkBits) == m_chunks.size()) addChunk();
        Chunk& c = *m_chunks[m_size >> kChunkBits];
        c.values[m_size & kChunkMask] = value;
        c.flags[m_size & kChunkMask] = 0;
        ++m_size;
    }
    double value(std::size_t i) const { return m_chunks[i >> kChunkBits]->values[i & kChunkMask]; }
    void setValue(std::size_t i, double v) { m_chunks[i >> kChunkBits]->values[i & kChunkMask] = v; }
    std::uint8_t flags(std::size_t i) const { return m_chunks[i >> kChunkBits]->flags[i & kChunkMask]; }
    void setFlags(std::size_t i, std::uint8_t f) { m_chunks[i >> kChunkBits]->flags[i & kChunkMask] = f; }

    // Calls fn(const double* values, std::size_t firstIndex, std::size_t count)
    // for each contiguous run covering [from, to).
    template <typename Fn> void forEachRun(std::size_t from, std::size_t to, Fn&& fn) const {
        while (from < to) {
            const std::size_t offset = from & kChunkMask;
            const std::size_t n = std::min(kChunkSize - offset, to - from);
            fn(m_chunks[from >> kChunkBits]->values.get() + offset, from, n);
            from += n;
        }
    }

    // Room for at least n points without further allocation.
    void reserve(std::size_t n);
    std::size_t memoryBytes() const;

private:
    struct Chunk {
        std::unique_ptr<double[]> values{new double[kChunkSize]};
        std::unique_ptr<std::uint8_t[]> flags{new std::uint8_t[kChunkSize]};
    };
    void addChunk();

    std::vector<std::unique_ptr<Chunk>> m_chunks;
    std::size_t m_size = 0;
};

} // namespace talix
