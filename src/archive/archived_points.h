#pragma once
// The voltage points of archived downloads and the operating hours of their days:
// points of several downloads are merged by time (a point recorded twice counts
// once), then the one operating-time model (OperatingTime) gives each day its hours.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace talix {

class DataSet;

// One sample of channel 1, converted to volts, at a whole second since the day
// numbers' origin (30 December 1899 00:00).
struct ArchivedPoint {
    std::int64_t second = 0;
    double volts = 0.0;
    friend bool operator<(const ArchivedPoint& a, const ArchivedPoint& b) { return a.second < b.second; }
};

inline constexpr std::int64_t kSecondsPerDay = 86400;

// Floor division: the day number of a second.
inline std::int64_t dayOfSecond(std::int64_t second) {
    return second >= 0 ? second / kSecondsPerDay : -((-second + kSecondsPerDay - 1) / kSecondsPerDay);
}

// Channel 1 of a data set in time order; empty without value channels.
std::vector<ArchivedPoint> archivedPoints(const DataSet& data);

// Sorts by time and keeps one point per second (the first given).
void mergePoints(std::vector<ArchivedPoint>& points);

// The step between samples most often seen (seconds); 0 for fewer than two points.
std::int64_t usualInterval(const std::vector<ArchivedPoint>& points);

struct OperatingDayHours {
    std::int64_t day = 0; // day number
    double hours = 0.0;
    // The recording starts after the day's start or ends before its end.
    bool partial = false;
};

// Every day from the first point's to the last point's, by the operating-time
// model at the threshold. points: merged (time order, one per second).
std::vector<OperatingDayHours> operatingDayHours(const std::vector<ArchivedPoint>& points, double threshold);

} // namespace talix
