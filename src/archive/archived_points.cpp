/*
 * Turns a data set's first value channel into time-ordered volt points. From merged points, it
 * rebuilds a data set so that OperatingTime can give operating hours per day. archivedPoints feeds
 * mergePoints, and operatingDayHours uses usualInterval to decide which days are partial.
 */
#include "archived_points.h"

#include "data/data_set.h"
#include "opetime/operating_time.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace talix {

std::vector<ArchivedPoint> archivedPoints(const DataSet& data) {
    std::vector<ArchivedPoint> points;
    if (data.channelCount() < 1) return points;
    const Channel& volts = data.channel(1);
    // Channel and time indices run from 1 to n, where n is the shorter of the two lengths; NaN
    // values are skipped.
    const int n = std::min(data.size(), volts.size());
    points.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        const double value = volts.convertedValue(i);
        if (std::isnan(value)) continue;
        points.push_back({std::llround(data.times.value(i) * kSecondsPerDay), value});
    }
    mergePoints(points);
    return points;
}

void mergePoints(std::vector<ArchivedPoint>& points) {
    // A stable sort keeps points of the same second in their given order, so unique keeps the
    // first of them.
    if (!std::is_sorted(points.begin(), points.end())) std::stable_sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end(),
                             [](const ArchivedPoint& a, const ArchivedPoint& b) { return a.second == b.second; }),
                 points.end());
}

std::int64_t usualInterval(const std::vector<ArchivedPoint>& points) {
    std::map<std::int64_t, int> steps;
    for (std::size_t i = 1; i < points.size(); ++i)
        ++steps[points[i].second - points[i - 1].second];
    std::int64_t usual = 0;
    int seen = 0;
    // The map runs in ascending step order and only a larger count replaces the choice, so a tie
    // goes to the shorter step: counts {60: 3, 120: 3} give 60.
    for (const auto& [step, count] : steps)
        if (count > seen) {
            usual = step;
            seen = count;
        }
    return usual;
}

std::vector<OperatingDayHours> operatingDayHours(const std::vector<ArchivedPoint>& points, double threshold) {
    std::vector<OperatingDayHours> days;
    if (points.empty()) return days;
    DataSet data;
    Channel volts; // no kind: the values are volts already
    volts.reserve(static_cast<int>(points.size()));
    data.times.reserve(static_cast<int>(points.size()));
    for (const ArchivedPoint& p : points) {
        data.times.append(static_cast<double>(p.second) / kSecondsPerDay);
        // Only the first point carries a run marker of 1.0.
        data.runMarkers.append(data.runMarkers.size() == 0 ? 1.0 : 0.0);
        volts.append(p.volts);
    }
    data.addChannel(std::move(volts));
    OperatingTime model;
    model.setThreshold(threshold);
    model.setDataSet(data);
    // At least 1 second, so a single point still has an interval.
    const std::int64_t interval = std::max<std::int64_t>(usualInterval(points), 1);
    const std::int64_t first = points.front().second;
    const std::int64_t last = points.back().second;
    days.reserve(static_cast<std::size_t>(model.dayCount()));
    for (int i = 0; i < model.dayCount(); ++i) {
        const OperatingDay& day = *model.oneDay(i);
        const auto number = static_cast<std::int64_t>(std::llround(day.date()));
        const std::int64_t start = number * kSecondsPerDay;
        const std::int64_t end = start + kSecondsPerDay;
        // Cut by the start: the first sample comes later than one interval after 00:00;
        // by the end: the last sample leaves more than one interval before 24:00.
        const bool cutAtStart = first - start >= interval && first >= start;
        const bool cutAtEnd = end - last > interval && last < end;
        days.push_back({number, day.gData().hours(), cutAtStart || cutAtEnd});
    }
    return days;
}

} // namespace talix
