#pragma once
// The run markers of a data set: 1 on the first point of each recording run,
// 0 on every other point, kept as the ascending list of the points that start
// a run. Reads like a channel of 0/1 values (points 1..size).
#include "data/channel.h"
#include "data/channel_kind.h"

#include <cstddef>
#include <vector>

namespace talix {

class RunMarkers {
public:
    ChannelKind kind;

    // A marker other than 0 starts a run (and reads back as 1).
    void append(double marker);
    void appendMarkers(const RunMarkers& other);
    // Appends a run of points: the first starts a run, the others continue it.
    void appendRun(int points);
    void setValueAt(int index, double marker);

    // Points are 1-based; asking outside 1..size is a programming error.
    double value(int index) const { return isRunStart(index) ? 1.0 : 0.0; }
    bool isRunStart(int index) const;
    ChannelPoint row(int index) const { return {value(index), false, false}; }

    int size() const { return static_cast<int>(m_size); }
    int endIndex() const { return size(); }
    // 0-based points that start a run, ascending.
    const std::vector<std::size_t>& starts() const { return m_starts; }

    // Nothing to set aside: the list grows with the starts alone.
    void reserve(int) {}
    std::size_t memoryBytes() const;

private:
    std::vector<std::size_t> m_starts;
    std::size_t m_size = 0;
};

} // namespace talix
