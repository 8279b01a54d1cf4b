#pragma once
// The moving window a real-time graph follows: it spans max(10 intervals, 10
// minutes); when the newest sample reaches its end it moves so that the sample
// sits a tenth of the span from its start. Per channel it keeps the rows of the
// lowest and the highest converted value since the window last moved, which give
// the value axis its range.
#include <vector>

namespace talix {

class DataSet;

class RealTimeFollow {
public:
    // interval: the sampling interval as a fraction of a day.
    explicit RealTimeFollow(double interval = 0);

    // Takes the newest row (1-based) of the data set into account.
    void follow(const DataSet& data, int newestRow);

    double span() const { return m_span; }
    double windowStart() const { return m_start; }
    double windowEnd() const { return m_end; }
    // Rows (1-based) of the lowest and highest value of channel 1..n; 0 before the first sample.
    int lowestRow(int channel) const;
    int highestRow(int channel) const;

private:
    double m_span;
    double m_start = 0;
    double m_end = 0;
    bool m_started = false;
    std::vector<int> m_lowest;
    std::vector<int> m_highest;
};

} // namespace talix
