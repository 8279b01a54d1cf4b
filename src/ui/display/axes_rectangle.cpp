/*
 * Checks a dragged zoom rectangle and applies it to the axes.
 */
#include "ui/display/axes_rectangle.h"

#include "core/day_time.h"
#include "ui/display/axes_sub_data.h"
#include "ui/display/axes_sub_date.h"

#include <algorithm>
#include <cmath>

namespace talix {

namespace {
constexpr double kMinimumHeight = 0.5;
}

bool IsValidZoomRectangle(double x0, double y0, double x1, double y1) {
    return std::abs(x1 - x0) >= kOneMinute && std::abs(y1 - y0) >= kMinimumHeight;
}

void Set_RangeByRectangle(Class_SUB_DATE& date, Class_SUB_DATA& value, double x0, double y0, double x1,
                          double y1) {
    // Corners may come in any order, so min and max pick the edges; x is relative, so the base
    // date is added back. E.g. x0 = 0.5, x1 = 0.2 give left base + 0.2, right base + 0.5.
    date.SUB_DATE_DISP_LEFT = date.SUB_DATE_BASE_DATE + std::min(x0, x1);
    date.SUB_DATE_DISP_RIGHT = date.SUB_DATE_BASE_DATE + std::max(x0, x1);
    value.SUB_DATA_DISP_TOP = std::max(y0, y1);
    value.SUB_DATA_DISP_BOTTOM = std::min(y0, y1);
}

} // namespace talix
