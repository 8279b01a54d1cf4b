/*
 * Finds the offsets of commas and of bytes that are not plain in a stretch of up to kStretch
 * bytes, for forEachLine to walk. Each 64-byte window becomes a 64-bit mask, one bit per byte. The
 * mask comes from AVX2 when the processor has it, from SSE2 otherwise, or from a byte loop when
 * SSE2 is absent. writePlaces then turns each mask into ascending offsets. A window that runs past
 * the end is first copied into a buffer padded with spaces, and spaces set no bit.
 */
#include "files/csv_line_scanner.h"

#include <algorithm>
#include <cstring>
#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace talix {

namespace {

constexpr std::size_t kWindow = 64;

// One bit a byte of 64 bytes: commas, and bytes that are not plain: controls (CR,
// LF, TAB, NUL), '"', DEL and every byte from 0x80 on (those of double-byte
// characters).
#if defined(__SSE2__)
std::uint64_t placesSse2(const char* at) {
    const __m128i below = _mm_set1_epi8(0x20); // compared signed: also every byte from 0x80 on
    const __m128i del = _mm_set1_epi8(0x7F);
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i comma = _mm_set1_epi8(',');
    std::uint64_t places = 0;
    for (unsigned part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + part * 16));
        const __m128i found =
            _mm_or_si128(_mm_or_si128(_mm_cmplt_epi8(bytes, below), _mm_cmpeq_epi8(bytes, comma)),
                         _mm_or_si128(_mm_cmpeq_epi8(bytes, del), _mm_cmpeq_epi8(bytes, quote)));
        // movemask sets bit i for byte i of the 16, so part k fills bits 16k to 16k+15 and bit i
        // of places stands for at[i].
        places |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(found))) << (part * 16);
    }
    return places;
}

__attribute__((target("avx2"))) std::uint64_t placesAvx2(const char* at) {
    const __m256i below = _mm256_set1_epi8(0x20);
    const __m256i del = _mm256_set1_epi8(0x7F);
    const __m256i quote = _mm256_set1_epi8('"');
    const __m256i comma = _mm256_set1_epi8(',');
    std::uint64_t places = 0;
    for (unsigned part = 0; part < 2; ++part) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + part * 32));
        // AVX2 has no signed less-than for bytes, so below > bytes (signed) gives the same bits as
        // the SSE2 test, including bytes from 0x80 on.
        const __m256i found =
            _mm256_or_si256(_mm256_or_si256(_mm256_cmpgt_epi8(below, bytes), _mm256_cmpeq_epi8(bytes, comma)),
                            _mm256_or_si256(_mm256_cmpeq_epi8(bytes, del), _mm256_cmpeq_epi8(bytes, quote)));
        places |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(found)))
                  << (part * 32);
    }
    return places;
}
#else
std::uint64_t placesOfBytes(const char* at) {
    std::uint64_t places = 0;
    for (std::size_t i = 0; i < kWindow; ++i) {
        const auto c = static_cast<unsigned char>(at[i]);
        if (c == ',' || c < 0x20 || c >= 0x7F || c == '"') places |= std::uint64_t{1} << i;
    }
    return places;
}
#endif

} // namespace

CsvLineScanner::CsvLineScanner() {
#if defined(__SSE2__)
    // The choice is made once, from the running processor; the AVX2 functions carry a target
    // attribute, so the rest of the program is built without AVX2.
    m_wide = __builtin_cpu_supports("avx2");
#endif
}

namespace {

// Writes the places of a window's bits in order, eight whatever their number and
// the rest only when there are more; how many.
inline __attribute__((always_inline)) std::size_t writePlaces(std::uint64_t places, std::size_t window,
                                                              std::uint32_t* into) {
    const auto found = static_cast<std::size_t>(__builtin_popcountll(places));
    const auto base = static_cast<std::uint32_t>(window);
    // The first eight places are written whatever the count, which keeps the common case free of a
    // branch. A slot past the last bit holds base + 64, and forEachLine never reads it because it
    // reads only below the returned count. m_places has room beyond kStretch for these extra
    // writes.
    for (int k = 0; k < 8; ++k) {
        into[k] = base + static_cast<std::uint32_t>(places == 0 ? 64 : __builtin_ctzll(places));
        // Clearing the lowest set bit (0b1010 becomes 0b1000) lets ctz give the next place.
        places &= places - 1;
    }
    for (std::size_t k = 8; k < found; ++k) {
        into[k] = base + static_cast<std::uint32_t>(__builtin_ctzll(places));
        places &= places - 1;
    }
    return found;
}

// The bytes of the window at window, or of the end filled up with plain bytes.
inline __attribute__((always_inline)) const char* windowAt(std::string_view lines, std::size_t window,
                                                           std::size_t to, char* last) {
    const char* at = lines.data() + window;
    // For example, with 10 bytes left, last holds those 10 bytes followed by 54 spaces, so no bit
    // past them can be set.
    if (to - window >= kWindow) return at;
    std::memset(last, ' ', kWindow);
    std::memcpy(last, at, to - window);
    return last;
}

#if defined(__SSE2__)
__attribute__((target("avx2,bmi,popcnt"))) std::size_t placesWide(std::string_view lines, std::size_t from,
                                                                  std::size_t to, std::uint32_t* out) {
    std::size_t count = 0;
    alignas(32) char last[kWindow];
    for (std::size_t window = from; window < to; window += kWindow)
        count += writePlaces(placesAvx2(windowAt(lines, window, to, last)), window, out + count);
    return count;
}
#endif

std::size_t placesNarrow(std::string_view lines, std::size_t from, std::size_t to, std::uint32_t* out) {
    std::size_t count = 0;
    alignas(32) char last[kWindow];
    for (std::size_t window = from; window < to; window += kWindow) {
        const char* at = windowAt(lines, window, to, last);
#if defined(__SSE2__)
        count += writePlaces(placesSse2(at), window, out + count);
#else
        count += writePlaces(placesOfBytes(at), window, out + count);
#endif
    }
    return count;
}

} // namespace

std::size_t CsvLineScanner::findPlaces(std::string_view lines, std::size_t from) {
    // Places are offsets into lines stored in 32 bits, which fits because lines is under 4 GiB.
    const std::size_t to = std::min(lines.size(), from + kStretch);
#if defined(__SSE2__)
    if (m_wide) return placesWide(lines, from, to, m_places.data());
#endif
    return placesNarrow(lines, from, to, m_places.data());
}

} // namespace talix
