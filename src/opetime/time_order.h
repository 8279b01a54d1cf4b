#pragma once
// The points of a record in time order. A recording's times ascend and its rows
// are used as they are; a file may hold its lines in any order (the list shows
// them as they are), and then the operating-time reading goes through a sorted
// index of the rows, never a sorted copy of the data. Whether the rows ascend is
// found in one pass; only rows out of order are sorted.
#include "data/channel.h"

#include <vector>

namespace talix {

class TimeOrder {
public:
    explicit TimeOrder(const Channel& times);
    // The rows as they are, for times known to ascend (a recording appended to in order).
    static TimeOrder ofAscending(const Channel& times);

    // The rows themselves are in time order.
    bool rowsAscend() const { return m_rows.empty(); }
    const Channel& times() const { return m_times; }

    // Positions run 1..size(), earliest first; points of equal time keep their rows' order.
    int size() const { return m_size; }
    // The 1-based row at a position.
    int row(int position) const {
        return m_rows.empty() ? position : m_rows[static_cast<std::size_t>(position - 1)];
    }
    double time(int position) const {
        return m_times.series().value(static_cast<std::size_t>(row(position) - 1));
    }

    // The first position whose time is not earlier than t; size() + 1 when there is none.
    int firstNotBefore(double t) const;

private:
    TimeOrder(const Channel& times, int size) : m_times(times), m_size(size) {}

    const Channel& m_times;
    int m_size = 0;
    std::vector<int> m_rows; // empty while the rows are in time order
};

} // namespace talix
