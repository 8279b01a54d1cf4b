/*
 * Computes print ranges, limiting the initial span and keeping start no later than end when either
 * end moves.
 */
#include "print/print_range.h"

#include <algorithm>

namespace talix {

PrintRange PrintRange::initial(int first, int last) {
    // Example: first 1 and last 500 give 1..100.
    return {first, std::min(last, first + kInitialCount - 1)};
}

PrintRange PrintRange::withStart(int newStart) const {
    return {newStart, std::max(end, newStart)};
}

PrintRange PrintRange::withEnd(int newEnd) const {
    return {std::min(start, newEnd), newEnd};
}

} // namespace talix
