/*
 * Holds a channel's points with their alarm bits and keeps the index of the largest and smallest
 * point current on every append, so finding the extremes needs no scan.
 */
#include "data/one_data.h"

namespace talix {

void Class_OneData::AddOneData(double value) {
    values_.push_back(value);
    // Index 0 means no point yet, so the first value sets both extremes; appending 5, 3, 5 leaves
    // the max at point 1 and the min at point 2.
    const int n = Size();
    // Ties keep the earlier point.
    if (max_index_ == 0 || max_value_ < value) {
        max_index_ = n;
        max_value_ = value;
    }
    if (min_index_ == 0 || min_value_ > value) {
        min_index_ = n;
        min_value_ = value;
    }
}

void Class_OneData::ChangeBaseValue(int index, double value) {
    values_.setValue(Slot(index), value);
    // The extreme indexes stay where they are; later appends compare with the new value.
    if (index == max_index_) max_value_ = value;
    if (index == min_index_) min_value_ = value;
}

void Class_OneData::AddAllData(const Class_OneData& other) {
    values_.reserve(values_.size() + other.values_.size());
    // Each run of other's values goes through AddOneData, which merges the extremes; other's alarm
    // flags are not carried over.
    other.values_.ForEachRun(0, other.values_.size(), [this](const double* v, std::size_t, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) AddOneData(v[i]);
    });
}

double Class_OneData::ConvertedValue(int index) const {
    const double base = BaseValue(index);
    const auto& scaling = SUB_DATA_KIND.ScalingValue();
    // Without a scaling the base value comes back as is.
    return scaling ? scaling->ConvertOneValue(base) : base;
}

Class_OneDataRow Class_OneData::Row(int index) const {
    return {BaseValue(index), AlarmUpper(index), AlarmLower(index)};
}

void Class_OneData::SetAlarmUpper(int index) {
    values_.setFlags(Slot(index), values_.flags(Slot(index)) | kUpperFlag);
}

void Class_OneData::SetAlarmLower(int index) {
    values_.setFlags(Slot(index), values_.flags(Slot(index)) | kLowerFlag);
}

void Class_OneData::BaseValueAlarmUpperCheck(double limit) {
    // Flags are only added here, never cleared, and a value equal to the limit counts as an alarm.
    for (int i = 1; i <= EndIndex(); ++i)
        if (BaseValue(i) >= limit) SetAlarmUpper(i);
}

void Class_OneData::BaseValueAlarmLowerCheck(double limit) {
    for (int i = 1; i <= EndIndex(); ++i)
        if (BaseValue(i) <= limit) SetAlarmLower(i);
}

} // namespace talix
