#pragma once
// An allocator for large arrays read at scattered places, such as the levels
// of a value pyramid: on Linux, an allocation of 2 MiB or more is rounded up
// to whole 2 MiB stretches (less than 2 MiB more) and offered to the kernel
// as huge pages, so that a read anywhere in it seldom has to look its page up
// in memory. Smaller allocations, and any elsewhere, are plain memory.
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace talix {

template <typename T> class HugePageAllocator {
public:
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U> HugePageAllocator(const HugePageAllocator<U>&) {}

    T* allocate(std::size_t n) {
        const std::size_t bytes = n * sizeof(T);
        void* p = nullptr;
#if defined(__linux__)
        if (bytes >= kHugePage) {
            p = std::aligned_alloc(kHugePage, (bytes + kHugePage - 1) / kHugePage * kHugePage);
            if (p)
                madvise(p, bytes / kHugePage * kHugePage, MADV_HUGEPAGE); // a hint: a failure changes nothing
        }
#endif
        if (!p) p = std::malloc(bytes > 0 ? bytes : 1);
        if (!p) throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t) {
        std::free(p);
    }

    template <typename U> bool operator==(const HugePageAllocator<U>&) const {
        return true;
    }

private:
    static constexpr std::size_t kHugePage = std::size_t{2} << 20;
};

} // namespace talix
