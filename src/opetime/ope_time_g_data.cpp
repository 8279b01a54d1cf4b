#include "opetime/ope_time_g_data.h"

#include "data/all_data.h"
#include "opetime/ope_time_bar_drawing.h"
#include "opetime/ope_time_day_search.h"

#include <QPaintDevice>
#include <QPainter>

namespace talix {

namespace {

// Reads channel 1 of a data set as converted values against a threshold.
class OperatingReader {
public:
    OperatingReader(const Class_AllData& data, double threshold) : threshold_(threshold) {
        if (data.DataValueCount() < 1) return;
        channel_ = &data.DataValue(1);
        const auto& scaling = channel_->SUB_DATA_KIND.ScalingValue();
        if (scaling) scaling_ = &*scaling;
    }

    // True when the value at a 1-based row is at or above the threshold.
    bool operator()(int row) const {
        if (channel_ == nullptr || row < 1 || row > channel_->Size()) return false;
        double value = channel_->Series().value(static_cast<std::size_t>(row - 1));
        if (scaling_ != nullptr) value = scaling_->ConvertOneValue(value);
        return value >= threshold_;
    }

private:
    const Class_OneData* channel_ = nullptr;
    const ClassScalingValue* scaling_ = nullptr;
    double threshold_;
};

} // namespace

void Class_OpeTime_G_Data::SetGData(double dayStart, double threshold, const Class_AllData& data) {
    const double dayEnd = dayStart + 1.0;
    const Class_OneData& dates = data.RecDate;
    const int size = dates.Size();
    segments_.clear();
    hours_ = 0.0F;
    if (size == 0 || dates.ConvertedMinValue() > dayEnd || dates.ConvertedMaxValue() < dayStart) return;

    const OperatingReader operating(data, threshold);
    const ChunkedSeries& times = dates.Series();
    // Each sample ends the segment before it, whose state is that of the row before
    // the sample, and starts one that holds its own state; the very last sample of
    // the record holds none.
    double start = dayStart;
    bool open = false;
    bool state = false;
    for (int row = DaySearchStartRow(dates, dayStart); row <= size; ++row) {
        const double t = times.value(static_cast<std::size_t>(row - 1));
        if (t > dayEnd) break;
        if (t < dayStart) continue;
        state = row > 1 && operating(row - 1);
        Append(start, t, state);
        open = true;
        start = t;
        state = row < size && operating(row);
    }
    if (!open) return;
    Append(start, dayEnd, state);

    double hours = 0.0;
    for (const auto& s : segments_)
        if (s.Value) hours += (s.Endtime - s.Starttime) * 24.0;
    hours_ = static_cast<float>(hours);
}

void Class_OpeTime_G_Data::Append(double start, double end, bool value) {
    if (!segments_.empty() && segments_.back().Value == value)
        segments_.back().Endtime = end;
    else
        segments_.push_back({start, end, value});
}

const Class_OpeTime_OneGData* Class_OpeTime_G_Data::GetOneGData(int index) const {
    if (index < 0 || index >= static_cast<int>(segments_.size())) return nullptr;
    return &segments_[static_cast<std::size_t>(index)];
}

void Class_OpeTime_G_Data::DrawGraph(QPaintDevice& device) const {
    QPainter painter(&device);
    if (!painter.isActive()) return;
    const QSizeF twip(device.logicalDpiX() / 1440.0, device.logicalDpiY() / 1440.0);
    DrawGraph(painter, QRectF(0, 0, device.width(), device.height()), twip);
}

void Class_OpeTime_G_Data::DrawGraph(QPainter& painter, const QRectF& area, const QSizeF& twip) const {
    DrawOpeTimeBar(painter, area, twip, segments_);
}

} // namespace talix
