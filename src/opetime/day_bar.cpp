#include "opetime/day_bar.h"

#include "data/data_set.h"
#include "opetime/day_bar_drawing.h"
#include "opetime/time_order.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace talix {

namespace {

// Reads channel 1 of a data set as converted values against a threshold.
class OperatingReader {
public:
    OperatingReader(const DataSet& data, double threshold) : m_threshold(threshold) {
        if (data.channelCount() < 1) return;
        m_channel = &data.channel(1);
        const auto& scaling = m_channel->kind.scaling();
        if (scaling) m_scaling = &*scaling;
    }

    // True when the value at a 1-based row is at or above the threshold.
    bool operator()(int row) const {
        if (m_channel == nullptr || row < 1 || row > m_channel->size()) return false;
        double value = m_channel->series().value(static_cast<std::size_t>(row - 1));
        if (m_scaling != nullptr) value = m_scaling->convert(value);
        return value >= m_threshold;
    }

private:
    const Channel* m_channel = nullptr;
    const Scaling* m_scaling = nullptr;
    double m_threshold;
};

} // namespace

void DayBar::build(double dayStart, double threshold, const DataSet& data, const TimeOrder& order) {
    const double dayEnd = dayStart + 1.0;
    const Channel& dates = data.times;
    const int size = dates.size();
    m_segments.clear();
    m_seconds = 0;
    if (size == 0 || dates.convertedMinimum() > dayEnd || dates.convertedMaximum() < dayStart) return;

    const OperatingReader operating(data, threshold);
    // Each sample ends the segment before it, whose state is that of the sample
    // before it in time, and starts one that holds its own state; the very last
    // sample of the record holds none.
    double start = dayStart;
    bool open = false;
    bool state = false;
    for (int position = order.daySearchStart(dayStart); position <= size; ++position) {
        const double t = order.time(position);
        if (t > dayEnd) break;
        if (t < dayStart) continue;
        state = position > 1 && operating(order.row(position - 1));
        append(start, t, state);
        open = true;
        start = t;
        state = position < size && operating(order.row(position));
    }
    if (!open) return;
    append(start, dayEnd, state);

    for (const auto& s : m_segments)
        if (s.value) m_seconds += std::llround((s.endtime - s.starttime) * 86400.0);
}

void DayBar::append(double start, double end, bool value) {
    if (!m_segments.empty() && m_segments.back().value == value)
        m_segments.back().endtime = end;
    else
        m_segments.push_back({start, end, value});
}

const DayBarSegment* DayBar::segment(int index) const {
    if (index < 0 || index >= static_cast<int>(m_segments.size())) return nullptr;
    return &m_segments[static_cast<std::size_t>(index)];
}

void DayBar::draw(QPaintDevice& device) const {
    QPainter painter(&device);
    if (!painter.isActive()) return;
    const QSizeF twip(device.logicalDpiX() / 1440.0, device.logicalDpiY() / 1440.0);
    draw(painter, QRectF(0, 0, device.width(), device.height()), twip);
}

void DayBar::draw(QPainter& painter, const QRectF& area, const QSizeF& twip) const {
    drawOperatingTimeBar(painter, area, twip, m_segments);
}

} // namespace talix
