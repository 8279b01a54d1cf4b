#pragma once
// The operating-time model of a voltage record: every stretch in which channel 1
// is at or above the threshold counts as operating time. One day object per
// calendar day from the first to the last record date; remarks stay with their day
// objects across recalculations.
#include "opetime/ope_time_one_day.h"

#include <QString>
#include <memory>
#include <vector>

namespace talix {

class Class_AllData;

class Class_OpeTime {
public:
    static constexpr double kInitialThreshold = 13.0; // 12 V systems
    static constexpr double kHighThreshold = 26.0;    // 24 V systems
    static constexpr double kHighSystemAbove = 20.0;  // a peak above this means a 24 V system
    static constexpr int kMaxDayCount = 32767;        // the day count is a 16-bit number

    Class_OpeTime() = default;
    Class_OpeTime(const Class_OpeTime&) = delete;
    Class_OpeTime& operator=(const Class_OpeTime&) = delete;

    // Texts typed by the operator; commas are removed on assignment.
    const QString& ModelName() const { return model_name_; }
    void setModelName(const QString& text);
    const QString& TypeName() const { return type_name_; }
    void setTypeName(const QString& text);
    const QString& ChannelNumber() const { return channel_number_; }
    void setChannelNumber(const QString& text);

    // Volts. Storing a threshold does not recalculate: run SetData afterwards.
    double Threshold() const { return threshold_; }
    void setThreshold(double volts) { threshold_ = volts; }

    // Threshold := 26 when channel 1 peaks above 20 (converted values), else 13.
    void SetInitThreshold(const Class_AllData& data);

    // 00:00 of the earliest and of the latest record date; 0 for a data set
    // without points.
    static double GetStartDay(const Class_AllData& data);
    static double GetEndDay(const Class_AllData& data);
    // Calendar days from the start day to the end day, both included; 0 for a data
    // set without points and for a span that does not fit a 16-bit count.
    static int DayCount(const Class_AllData& data);
    // Days held since the last SetData.
    int DayCount() const { return static_cast<int>(days_.size()); }

    // Builds or rebuilds every day. Existing day objects, and their remarks, are kept.
    void SetData(const Class_AllData& data);
    // After addedRows rows were appended to data: recalculates only the days those
    // rows and the previous last row touch. Gives the same result as SetData for
    // ascending record dates and falls back to it otherwise.
    void SetDataAdded(const Class_AllData& data, int addedRows);

    // Day at a 0-based index, or none outside 0..DayCount()-1. The object stays valid
    // across recalculations as long as the day count does not shrink.
    Class_OpeTimeOneDay* GetOneDay(int index);
    const Class_OpeTimeOneDay* GetOneDay(int index) const;

    // Operating hours of all days.
    float AccumulationOpeTime() const;

private:
    void ResizeDays(int count);
    void CalculateDays(const Class_AllData& data, int fromIndex);

    QString model_name_;
    QString type_name_;
    QString channel_number_;
    double threshold_ = kInitialThreshold;
    std::vector<std::unique_ptr<Class_OpeTimeOneDay>> days_;
};

} // namespace talix
