#pragma once
// The earliest and the latest time of the points read from data lines, with the
// lines they stand on, to name the line that stands out when a stray date
// stretches a record.
#include <cstdint>

namespace talix {

class Channel;

class CsvTimeSpan {
public:
    // A point's time and its line. Of equal times the first one's line is kept.
    void add(double time, int line) {
        if (m_points == 0 || time < m_earliest) m_earliest = time, m_earliestLine = line;
        if (m_points == 0 || time > m_latest) m_latest = time, m_latestLine = line;
        ++m_points;
    }
    // The span of the points that follow these, whose lines were counted from
    // lineOffset + 1.
    void append(const CsvTimeSpan& later, int lineOffset);

    std::int64_t points() const { return m_points; }
    // The line of the time farthest from the mean time of all points; times holds
    // those points in the order they were read. 0 without points.
    int outlyingLine(const Channel& times) const;

private:
    std::int64_t m_points = 0;
    double m_earliest = 0.0;
    double m_latest = 0.0;
    int m_earliestLine = 0;
    int m_latestLine = 0;
};

} // namespace talix
