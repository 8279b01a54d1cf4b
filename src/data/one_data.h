#pragma once
// One channel of a data set: points 1..Size, each a value with two alarm flags,
// the kind of the channel, and the indexes of its extremes kept on every append.
#include "data/chunked_series.h"
#include "data/data_kind.h"

namespace talix {

// One point as the rest of the program sees it.
struct Class_OneDataRow {
    double Value = 0.0;
    bool AlarmUpper = false;
    bool AlarmLower = false;
};

class Class_OneData {
public:
    Class_DataKind SUB_DATA_KIND;

    void AddOneData(double value);
    void AddAllData(const Class_OneData& other);

    // Points are 1-based; asking outside 1..Size is a programming error.
    double BaseValue(int index) const { return values_.value(Slot(index)); }
    void ChangeBaseValue(int index, double value);
    double ConvertedValue(int index) const;
    Class_OneDataRow Row(int index) const;

    double BaseMaxValue() const { return BaseValue(MaxIndex()); }
    double BaseMinValue() const { return BaseValue(MinIndex()); }
    double ConvertedMaxValue() const { return ConvertedValue(MaxIndex()); }
    double ConvertedMinValue() const { return ConvertedValue(MinIndex()); }

    void SetAlarmUpper(int index);
    void SetAlarmLower(int index);
    bool AlarmUpper(int index) const { return values_.flags(Slot(index)) & kUpperFlag; }
    bool AlarmLower(int index) const { return values_.flags(Slot(index)) & kLowerFlag; }
    bool Alarm(int index) const { return values_.flags(Slot(index)) != 0; }
    void BaseValueAlarmUpperCheck(double limit);
    void BaseValueAlarmLowerCheck(double limit);

    int Size() const { return static_cast<int>(values_.size()); }
    int EndIndex() const { return Size(); }
    int MaxIndex() const { return max_index_; }
    int MinIndex() const { return min_index_; }

    // Raw access for views that loop over many points (0-based runs).
    const ChunkedSeries& Series() const { return values_; }
    void Reserve(int points) { values_.reserve(static_cast<std::size_t>(points)); }

private:
    static constexpr std::uint8_t kUpperFlag = 1;
    static constexpr std::uint8_t kLowerFlag = 2;
    static std::size_t Slot(int index) { return static_cast<std::size_t>(index - 1); }

    ChunkedSeries values_;
    int max_index_ = 0;
    int min_index_ = 0;
    double max_value_ = 0.0; // value at max_index_, kept to spare a lookup per append
    double min_value_ = 0.0;
};

} // namespace talix
