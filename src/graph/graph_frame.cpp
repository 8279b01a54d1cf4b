/*
 * Builds a graph's coordinate frame from the last scales of the two axes and converts between
 * picture points and pixels.
 */
#include "graph/graph_frame.h"

#include "graph/time_axis.h"
#include "graph/value_axis.h"

#include <algorithm>
#include <cmath>

namespace talix {

namespace {
bool finitePositive(double v) {
    return std::isfinite(v) && v > 0.0;
}
} // namespace

GraphFrame GraphFrame::fromAxes(const TimeAxis& date, const ValueAxis& value) {
    GraphFrame f;
    f.base = date.baseTime;
    // Picture x is relative to base: with base 45000 and paddedLeft 45000.25, pixel 0 lies at x
    // 0.25.
    f.xAtLeftEdge = date.paddedLeft - f.base;
    f.daysPerPixel = date.daysPerPixel;
    f.valueAtTopEdge = value.paddedTop;
    f.valuesPerPixel = value.valuePerPixel;
    f.left = date.shownLeft - f.base;
    f.right = date.shownRight - f.base;
    f.top = value.shownTop;
    f.bottom = value.shownBottom;
    // The frame is invalid when either scale is zero, negative, infinite or NaN, or when an origin
    // is not finite; GraphCanvas then drops its trace.
    f.valid = finitePositive(f.daysPerPixel) && finitePositive(f.valuesPerPixel) && std::isfinite(f.base) &&
              std::isfinite(f.xAtLeftEdge) && std::isfinite(f.valueAtTopEdge);
    return f;
}

QPointF GraphFrame::clampToData(QPointF point) const {
    // y is bounded by bottom below and top above, because values point up.
    return {std::clamp(point.x(), left, right), std::clamp(point.y(), bottom, top)};
}

QRectF GraphFrame::dataRectPixels() const {
    // Larger values give smaller pixel y, so (left, top) is the top-left corner in pixels.
    return QRectF(toPixel(left, top), toPixel(right, bottom));
}

} // namespace talix
