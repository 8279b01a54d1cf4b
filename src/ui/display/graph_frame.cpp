/*
 * Builds a GraphFrame snapshot from the two axis objects and gives the data area in pixels through
 * ToPixel.
 */
#include "ui/display/graph_frame.h"

#include "ui/display/axes_sub_data.h"
#include "ui/display/axes_sub_date.h"

#include <algorithm>
#include <cmath>

namespace talix {

namespace {
bool FinitePositive(double v) {
    return std::isfinite(v) && v > 0.0;
}
} // namespace

GraphFrame GraphFrame::FromAxes(const Class_SUB_DATE& date, const Class_SUB_DATA& value) {
    GraphFrame f;
    f.base = date.SUB_DATE_BASE_DATE;
    // Times are stored relative to base, so picture x values are small differences rather than
    // large day numbers.
    f.xAtLeftEdge = date.SUB_DATE_MONI_LEFT - f.base;
    f.daysPerPixel = date.SUB_DATE_DATE_PAR_PIX;
    f.valueAtTopEdge = value.SUB_DATA_MONI_TOP;
    f.valuesPerPixel = value.SUB_DATA_VAL_PAR_PIX;
    f.left = date.SUB_DATE_DISP_LEFT - f.base;
    f.right = date.SUB_DATE_DISP_RIGHT - f.base;
    f.top = value.SUB_DATA_DISP_TOP;
    f.bottom = value.SUB_DATA_DISP_BOTTOM;
    // Both scales must be finite and positive because ToPixel divides by them.
    f.valid = FinitePositive(f.daysPerPixel) && FinitePositive(f.valuesPerPixel) && std::isfinite(f.base) &&
              std::isfinite(f.xAtLeftEdge) && std::isfinite(f.valueAtTopEdge);
    return f;
}

QPointF GraphFrame::ClampToData(QPointF point) const {
    // y is clamped between bottom and top because values point up. std::clamp needs bottom <= top
    // and left <= right.
    return {std::clamp(point.x(), left, right), std::clamp(point.y(), bottom, top)};
}

QRectF GraphFrame::DataRectPixels() const {
    // The top-left pixel comes from (left, top), since a higher value gives a smaller pixel y.
    return QRectF(ToPixel(left, top), ToPixel(right, bottom));
}

} // namespace talix
