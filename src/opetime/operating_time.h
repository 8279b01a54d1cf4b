#pragma once
// The operating-time model of a voltage record: every stretch in which channel 1
// is at or above the threshold counts as operating time. One day object per
// calendar day from the first to the last record date; remarks stay with their day
// objects across recalculations.
#include "opetime/operating_day.h"

#include <QString>
#include <memory>
#include <vector>

namespace talix {

class DataSet;
class TimeOrder;

class OperatingTime {
public:
    static constexpr double kInitialThreshold = 13.0; // 12 V systems
    static constexpr double kHighThreshold = 26.0;    // 24 V systems
    static constexpr double kHighSystemAbove = 20.0;  // a peak above this means a 24 V system
    static constexpr int kMaxDayCount = 32767;        // the day count is a 16-bit number
    // The top of the voltage logger's range: a threshold above it, or at or below
    // 0 V (where every sample counts), is no threshold of its records.
    static constexpr double kMaxThreshold = 30.0;
    static bool isUsableThreshold(double volts) { return volts > 0.0 && volts <= kMaxThreshold; }
    // Samples from which the days are calculated in two halves side by side.
    static constexpr int kSamplesForTwoThreads = 1 << 18;

    OperatingTime() = default;
    OperatingTime(const OperatingTime&) = delete;
    OperatingTime& operator=(const OperatingTime&) = delete;

    // Texts typed by the operator; commas are removed on assignment.
    const QString& modelName() const { return m_modelName; }
    void setModelName(const QString& text);
    const QString& typeName() const { return m_typeName; }
    void setTypeName(const QString& text);
    const QString& channelNumber() const { return m_channelNumber; }
    void setChannelNumber(const QString& text);

    // Volts. Storing a threshold does not recalculate: run setDataSet afterwards.
    double threshold() const { return m_threshold; }
    void setThreshold(double volts) { m_threshold = volts; }

    // Threshold := 26 when channel 1 peaks above 20 (converted values), else 13.
    void setInitThreshold(const DataSet& data);

    // 00:00 of the earliest and of the latest record date; 0 for a data set
    // without points.
    static double startDay(const DataSet& data);
    static double endDay(const DataSet& data);
    // Calendar days from the start day to the end day, both included; 0 for a data
    // set without points and for a span that does not fit a 16-bit count.
    static int dayCount(const DataSet& data);
    // Days held since the last setDataSet.
    int dayCount() const { return static_cast<int>(m_days.size()); }

    // Builds or rebuilds every day. Existing day objects, and their remarks, are kept.
    void setDataSet(const DataSet& data);
    // After addedRows rows were appended to data: recalculates only the days those
    // rows and the previous last row touch. Gives the same result as setDataSet for
    // ascending record dates and falls back to it otherwise.
    void takeAddedRows(const DataSet& data, int addedRows);

    // Day at a 0-based index, or none outside 0..dayCount()-1. The object stays valid
    // across recalculations as long as the day count does not shrink.
    OperatingDay* oneDay(int index);
    const OperatingDay* oneDay(int index) const;

    // Operating hours of all days.
    double accumulationOperatingTime() const;

private:
    void resizeDays(int count);
    void calculateDays(const DataSet& data, int fromIndex, const TimeOrder& order);

    QString m_modelName;
    QString m_typeName;
    QString m_channelNumber;
    double m_threshold = kInitialThreshold;
    bool m_rowsAscend = true; // the rows of the last full calculation were in time order
    std::vector<std::unique_ptr<OperatingDay>> m_days;
};

} // namespace talix
