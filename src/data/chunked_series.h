#pragma once
// Append-only storage of doubles in fixed blocks: no copying when it grows,
// contiguous runs for fast loops, 8 bytes a point. Each block is one
// allocation whose pages are first touched as it fills; the blocks of a series
// longer than one are offered as huge pages, so that reading a long series at
// scattered places (a graph's pixel columns) seldom looks a page up. Two flag
// bits a point sit beside the values in blocks of their own, allocated on the
// first flag set in a block: a series without flags carries none. Indexes here
// are 0-based.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace talix {

class ChunkedSeries {
public:
    static constexpr int kChunkBits = 18;
    static constexpr std::size_t kChunkSize = std::size_t{1} << kChunkBits; // 262144 points, 2 MiB
    static constexpr std::size_t kChunkMask = kChunkSize - 1;
    static constexpr std::uint8_t kFlagMask = 3; // the two flag bits a point keeps

    ChunkedSeries() = default;
    ChunkedSeries(const ChunkedSeries& other);
    ChunkedSeries& operator=(const ChunkedSeries& other);
    ChunkedSeries(ChunkedSeries&&) noexcept = default;
    ChunkedSeries& operator=(ChunkedSeries&&) noexcept = default;

    std::size_t size() const { return m_size; }
    void push_back(double value) {
        const std::size_t chunk = m_size >> kChunkBits;
        if (chunk == m_chunks.size()) addChunk();
        m_chunks[chunk][m_size & kChunkMask] = value;
        ++m_size;
    }
    double value(std::size_t i) const { return m_chunks[i >> kChunkBits][i & kChunkMask]; }
    // The block that holds point i: points i & ~kChunkMask on, as many as are there.
    const double* blockOf(std::size_t i) const { return m_chunks[i >> kChunkBits].get(); }
    void setValue(std::size_t i, double v) { m_chunks[i >> kChunkBits][i & kChunkMask] = v; }

    std::uint8_t flags(std::size_t i) const {
        const std::size_t chunk = i >> kChunkBits;
        if (chunk >= m_flags.size() || !m_flags[chunk]) return 0;
        const std::size_t offset = i & kChunkMask;
        return (m_flags[chunk][offset >> 2] >> flagShift(offset)) & kFlagMask;
    }
    // Keeps the two low bits of f.
    void setFlags(std::size_t i, std::uint8_t f);

    // Calls fn(const double* values, std::size_t firstIndex, std::size_t count)
    // for each contiguous run covering [from, to).
    template <typename Fn> void forEachRun(std::size_t from, std::size_t to, Fn&& fn) const {
        while (from < to) {
            const std::size_t offset = from & kChunkMask;
            const std::size_t n = std::min(kChunkSize - offset, to - from);
            fn(m_chunks[from >> kChunkBits].get() + offset, from, n);
            from += n;
        }
    }

    // Appends the values of another series (not its flags), taking its blocks
    // over: off a block boundary this series' last block takes the other's first
    // values and the rest move down within the other's blocks, so that no new
    // block is filled. other is left empty.
    void appendMoved(ChunkedSeries&& other);

    // Room for at least n points without further allocation. The blocks are
    // allocated at once but their pages are touched only as points arrive.
    void reserve(std::size_t n);
    // Bytes allocated for this series (whole blocks, as allocated).
    std::size_t memoryBytes() const;

private:
    static constexpr std::size_t kFlagBytes = kChunkSize / 4;
    static int flagShift(std::size_t offset) { return static_cast<int>(offset & 3) * 2; }

    struct FreeChunk {
        void operator()(double* values) const;
    };
    using Chunk = std::unique_ptr<double[], FreeChunk>;

    static Chunk newChunk(bool large);
    void addChunk();
    // Drops the first places (< kChunkSize, at most all) values, moving the rest
    // down; blocks left empty go, and so do the flags.
    void shiftDown(std::size_t places);

    std::vector<Chunk> m_chunks;
    std::vector<std::unique_ptr<std::uint8_t[]>> m_flags; // by block; empty where no flag was set
    std::size_t m_size = 0;
};

} // namespace talix
