#pragma once
// The points of a record in time order. A recording's times ascend and its rows
// are used as they are; a file may hold its lines in any order (the list shows
// them as they are), and then the operating-time reading goes through a sorted
// index of the rows, never a sorted copy of the data.
#include <vector>

namespace talix {

class Channel;

// Rows probed per jump of the day search: the integer part of the square root of 30000.
inline constexpr int kDaySearchStep = 173;

class TimeOrder {
public:
    explicit TimeOrder(const Channel& times);
    // The rows as they are, for times known to ascend (a recording appended to in order).
    static TimeOrder ofAscending(const Channel& times);

    // The rows themselves are in time order.
    bool rowsAscend() const { return m_rows.empty(); }

    // Positions run 1..size(), earliest first; points of equal time keep their rows' order.
    int size() const { return m_size; }
    // The 1-based row at a position.
    int row(int position) const {
        return m_rows.empty() ? position : m_rows[static_cast<std::size_t>(position - 1)];
    }
    double time(int position) const;

    // Jump search: probes positions 1, 174, 347, ... and returns the last probed
    // position whose time is earlier than dayStart, or 1 when position 1 is not
    // earlier (also for an empty record).
    int daySearchStart(double dayStart) const;

private:
    TimeOrder(const Channel& times, int size) : m_times(times), m_size(size) {}

    const Channel& m_times;
    int m_size = 0;
    std::vector<int> m_rows; // empty while the rows are in time order
};

} // namespace talix
