#pragma once
// The range of a list or operating-time printout, chosen with two lists of
// entries (points 1..n, or days 0..n−1) and kept in order by moving the other end.
#include <QString>

namespace talix {

struct PrintRange {
    int start = 0; // first entry printed
    int end = 0;   // last entry printed (inclusive)

    static constexpr int kInitialCount = 100;

    int count() const { return end - start + 1; }
    bool operator==(const PrintRange&) const = default;

    // The preselection: from the first entry to the last, at most 100 entries.
    static PrintRange initial(int first, int last);
    // A start chosen after the end moves the end to the start.
    PrintRange withStart(int start) const;
    // An end chosen before the start moves the start to the end.
    PrintRange withEnd(int end) const;
};

} // namespace talix
