#pragma once
// The information text printed above a printout (editable in the dialogs),
// lines separated by CR LF, and the statistics of the list printout's range.
#include <QString>

namespace talix {

class Channel;
class DataSet;
class OperatingTime;

// Highest and lowest converted value over points first..last (1-based,
// inclusive) with the earliest point on ties, and the average of the values.
struct RangeStatistics {
    int highestPoint = 0;
    int lowestPoint = 0;
    double highest = 0.0;
    double lowest = 0.0;
    double average = 0.0;
    static RangeStatistics of(const Channel& channel, int first, int last);
};

// Caption, recognition name, model name and firmware version.
QString graphInformation(const DataSet& data);
// The graph information followed by each channel's highest, lowest and
// average over points first..last.
QString listInformation(const DataSet& data, int first, int last);
// Caption, then model, type, remarks, first and last record time, each after an
// empty line; an empty line ends it.
QString operatingTimeInformation(const DataSet& data, const OperatingTime& operatingTime);

// The lines of an information text as printed (split at CR LF, LF or CR).
QStringList informationLines(const QString& text);

} // namespace talix
