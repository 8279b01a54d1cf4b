#pragma once
// The 24-hour bar of one day: hour ticks, labels every six hours, a black box
// for every operating stretch and a frame, laid out in twips.
#include "opetime/day_bar_segment.h"

#include <span>

class QPainter;
class QRectF;
class QSizeF;

namespace talix {

// Clears area to white and draws the bar of the given segments into it. twip is
// the size of one twip in painter units (across, down). Segment times are placed
// relative to the start of the first segment (the day's 00:00).
void drawOperatingTimeBar(QPainter& painter, const QRectF& area, const QSizeF& twip,
                          std::span<const DayBarSegment> segments);

} // namespace talix
