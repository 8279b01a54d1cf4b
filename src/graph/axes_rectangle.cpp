/*
 * Decides whether a dragged rectangle may zoom, and applies it by turning picture x back into
 * absolute time with baseTime.
 */
#include "graph/axes_rectangle.h"

#include "core/day_time.h"
#include "graph/time_axis.h"
#include "graph/value_axis.h"

#include <algorithm>
#include <cmath>

namespace talix {

ZoomRefusal zoomRectangleRefusal(double x0, double y0, double x1, double y1) {
    // Written as !(>=) so that a NaN span is refused too, which a plain < test would let through.
    if (!(std::abs(x1 - x0) >= kOneMinute)) return ZoomRefusal::TimeSpanTooShort;
    if (!(std::abs(y1 - y0) >= kZoomMinimumValueSpan)) return ZoomRefusal::ValueSpanTooLow;
    return ZoomRefusal::None;
}

bool isValidZoomRectangle(double x0, double y0, double x1, double y1) {
    return zoomRectangleRefusal(x0, y0, x1, y1) == ZoomRefusal::None;
}

// Corners may come in any order: a drag from lower right to upper left sets the same ranges.
void setRangeByRectangle(TimeAxis& date, ValueAxis& value, double x0, double y0, double x1, double y1) {
    date.shownLeft = date.baseTime + std::min(x0, x1);
    date.shownRight = date.baseTime + std::max(x0, x1);
    value.shownTop = std::max(y0, y1);
    value.shownBottom = std::min(y0, y1);
}

} // namespace talix
