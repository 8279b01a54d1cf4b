/*
 * Keeps one day object per calendar day of the record dates and fills each day's segments through
 * its G_Data: all days at once, or after an append only from the day before the previous last
 * row's day. ResizeDays keeps the existing day objects and their remarks and adds new ones.
 * CalculateDays then sets each day's date and recomputes its segments against the current
 * threshold.
 */
#include "opetime/ope_time.h"

#include "core/numbers.h"
#include "data/all_data.h"
#include "opetime/ope_time_text.h"

#include <algorithm>

namespace talix {

void Class_OpeTime::setModelName(const QString& text) {
    model_name_ = WithoutCommas(text);
}
void Class_OpeTime::setTypeName(const QString& text) {
    type_name_ = WithoutCommas(text);
}
void Class_OpeTime::setChannelNumber(const QString& text) {
    channel_number_ = WithoutCommas(text);
}

void Class_OpeTime::SetInitThreshold(const Class_AllData& data) {
    // The counts are checked first, so the maximum of an empty channel is never read; a peak of
    // 27.5 V gives 26, one of 14 V gives 13.
    const bool high = data.DataValueCount() >= 1 && data.DataValue(1).Size() > 0 &&
                      data.DataValue(1).ConvertedMaxValue() > kHighSystemAbove;
    threshold_ = high ? kHighThreshold : kInitialThreshold;
}

double Class_OpeTime::GetStartDay(const Class_AllData& data) {
    return data.Size() == 0 ? 0.0 : IntFloor(data.RecDate.ConvertedMinValue());
}

double Class_OpeTime::GetEndDay(const Class_AllData& data) {
    return data.Size() == 0 ? 0.0 : IntFloor(data.RecDate.ConvertedMaxValue());
}

int Class_OpeTime::DayCount(const Class_AllData& data) {
    if (data.Size() == 0) return 0;
    const double count = GetEndDay(data) - GetStartDay(data) + 1.0;
    // A span above 32767 days yields 0, so no days are held.
    return count > kMaxDayCount ? 0 : static_cast<int>(count);
}

void Class_OpeTime::SetData(const Class_AllData& data) {
    ResizeDays(DayCount(data));
    CalculateDays(data, 0);
}

void Class_OpeTime::SetDataAdded(const Class_AllData& data, int addedRows) {
    const int previousSize = data.Size() - addedRows;
    // A full rebuild runs when nothing was added, there were no rows before, no days are held, or
    // the start day moved because an added row is earlier.
    if (addedRows <= 0 || previousSize < 1 || days_.empty() || GetStartDay(data) != days_.front()->date_()) {
        SetData(data);
        return;
    }
    const double lastOld = data.RecDate.BaseValue(previousSize);
    // A first appended row earlier than the previous last row breaks the ascending order that the
    // partial update relies on.
    if (data.RecDate.BaseValue(previousSize + 1) < lastOld) {
        SetData(data);
        return;
    }
    const int count = DayCount(data);
    if (count < DayCount()) {
        SetData(data);
        return;
    }
    ResizeDays(count);
    // The previous last row now holds its state up to the next row: recalculate
    // from its day, and from the day before, which it ends when it falls on 00:00.
    const double lastOldDay = IntFloor(lastOld) - GetStartDay(data);
    CalculateDays(data, std::max(0, static_cast<int>(lastOldDay) - 1));
}

Class_OpeTimeOneDay* Class_OpeTime::GetOneDay(int index) {
    if (index < 0 || index >= DayCount()) return nullptr;
    return days_[static_cast<std::size_t>(index)].get();
}

const Class_OpeTimeOneDay* Class_OpeTime::GetOneDay(int index) const {
    if (index < 0 || index >= DayCount()) return nullptr;
    return days_[static_cast<std::size_t>(index)].get();
}

float Class_OpeTime::AccumulationOpeTime() const {
    double hours = 0.0;
    for (const auto& day : days_)
        hours += day->G_Data().GetOpeTime();
    return static_cast<float>(hours);
}

void Class_OpeTime::ResizeDays(int count) {
    const auto size = static_cast<std::size_t>(count);
    const std::size_t kept = std::min(days_.size(), size);
    days_.resize(size);
    for (std::size_t j = kept; j < size; ++j)
        days_[j] = std::make_unique<Class_OpeTimeOneDay>();
}

void Class_OpeTime::CalculateDays(const Class_AllData& data, int fromIndex) {
    const double startDay = GetStartDay(data);
    for (int j = fromIndex; j < DayCount(); ++j) {
        Class_OpeTimeOneDay& day = *days_[static_cast<std::size_t>(j)];
        day.setDate_(startDay + j);
        day.G_Data().SetGData(day.date_(), threshold_, data);
    }
}

} // namespace talix
