/*
 * Merges the earliest and latest times of separately read stretches, keeping their file lines, and
 * names whichever extreme lies farther from the mean time.
 */
#include "files/csv_time_span.h"

#include "data/channel.h"

namespace talix {

void CsvTimeSpan::append(const CsvTimeSpan& later, int lineOffset) {
    if (later.m_points == 0) return;
    // Strict comparisons keep this span's line on a tie, because these points come earlier in the
    // file.
    if (m_points == 0 || later.m_earliest < m_earliest)
        m_earliest = later.m_earliest, m_earliestLine = lineOffset + later.m_earliestLine;
    if (m_points == 0 || later.m_latest > m_latest)
        m_latest = later.m_latest, m_latestLine = lineOffset + later.m_latestLine;
    m_points += later.m_points;
}

int CsvTimeSpan::outlyingLine(const Channel& times) const {
    if (m_points == 0 || times.size() == 0) return 0;
    // The mean as the sum of each time's distance from the first, in order.
    const double origin = times.value(1);
    double sum = 0.0;
    times.series().forEachRun(0, times.series().size(),
                              [&sum, origin](const double* t, std::size_t, std::size_t n) {
                                  for (std::size_t i = 0; i < n; ++i)
                                      sum += t[i] - origin;
                              });
    const double mean = origin + sum / static_cast<double>(m_points);
    // Example: times 10, 11, 12 and 100 have mean 33.25, which is 23.25 above the earliest and
    // 66.75 below the latest, so the latest time's line is named.
    return mean - m_earliest > m_latest - mean ? m_earliestLine : m_latestLine;
}

} // namespace talix
