#pragma once
// Memory for large arrays read at scattered places, such as the blocks of a
// long series or the levels of a value pyramid: on Linux, an allocation of
// 2 MiB or more is rounded up to whole 2 MiB stretches (less than 2 MiB more)
// and, when asked, offered to the kernel as huge pages, so that a read
// anywhere in it seldom has to look its page up in memory. Smaller
// allocations, and any elsewhere, start on a cache line. Freed with std::free.
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace talix {

inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
inline constexpr std::size_t kLineBytes = 64;

// Offers the whole 2 MiB stretches of [p, p + bytes) as huge pages (a hint: a
// failure changes nothing). Pages already there are merged later by the kernel.
inline void offerHugePages(void* p, std::size_t bytes) {
#if defined(__linux__)
    if (bytes >= kHugePageBytes) madvise(p, bytes / kHugePageBytes * kHugePageBytes, MADV_HUGEPAGE);
#else
    (void)p;
    (void)bytes;
#endif
}

// `bytes` of memory, 2 MiB aligned from 2 MiB on, offered as huge pages if
// `offer`. Throws std::bad_alloc.
inline void* allocateLarge(std::size_t bytes, bool offer) {
    void* p = nullptr;
#if defined(__linux__)
    if (bytes >= kHugePageBytes) {
        p = std::aligned_alloc(kHugePageBytes,
                               (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes);
        if (p && offer) offerHugePages(p, bytes);
    }
#else
    (void)offer;
#endif
    // Else on whole cache lines.
    if (!p)
        p = std::aligned_alloc(kLineBytes,
                               (std::max<std::size_t>(bytes, 1) + kLineBytes - 1) / kLineBytes * kLineBytes);
    if (!p) throw std::bad_alloc();
    return p;
}

template <typename T> class HugePageAllocator {
public:
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U> HugePageAllocator(const HugePageAllocator<U>&) {}

    T* allocate(std::size_t n) { return static_cast<T*>(allocateLarge(n * sizeof(T), true)); }
    void deallocate(T* p, std::size_t) { std::free(p); }

    template <typename U> bool operator==(const HugePageAllocator<U>&) const { return true; }
};

} // namespace talix
