#include "opetime/day_bar.h"

#include "opetime/day_bar_drawing.h"
#include "opetime/operating_reader.h"
#include "opetime/time_order.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace talix {

int DayBar::build(double dayStart, int first, const TimeOrder& order, const OperatingReader& operating) {
    const double dayEnd = dayStart + 1.0;
    const int size = order.size();
    m_segments.clear();
    m_seconds = 0;
    // Each sample ends the segment before it, whose state is that of the sample
    // before it in time, and starts one that holds its own state; the very last
    // sample of the record holds none. The last segment is kept aside while the
    // samples that follow extend it, and stored once the state changes.
    bool held = first > 1 && first <= size && operating(order.row(first - 1));
    bool any = false;
    DayBarSegment last;
    const auto append = [&](double end, bool value) {
        if (any && last.value == value) {
            last.endtime = end;
            return;
        }
        if (any) m_segments.push_back(last);
        last = {any ? last.endtime : dayStart, end, value};
        any = true;
    };
    const auto sample = [&](int position, double t) {
        append(t, held);
        held = position < size && operating(order.row(position));
    };
    int position = first;
    for (double t = 0.0; position <= size && (t = order.time(position)) < dayEnd; ++position)
        sample(position, t);
    const int next = position;
    for (; position <= size && order.time(position) == dayEnd; ++position)
        sample(position, dayEnd);
    if (!any) return next;
    append(dayEnd, held);
    m_segments.push_back(last);

    for (const auto& s : m_segments)
        if (s.value) m_seconds += std::llround((s.endtime - s.starttime) * 86400.0);
    return next;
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
