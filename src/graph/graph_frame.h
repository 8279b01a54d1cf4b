#pragma once
// The coordinate system of one drawn graph: picture coordinates (x = time minus
// the base date, y = value, pointing up) against pixels, with the data area.
// Kept with the drawn image, so that mouse positions are read in the system the
// picture was drawn in.
#include <QFont>
#include <QPointF>
#include <QRectF>

namespace talix {

class ValueAxis;
class TimeAxis;

struct GraphFrame {
    bool valid = false;
    double base = 0.0;        // baseTime of the drawing
    double xAtLeftEdge = 0.0; // picture x at pixel 0 (paddedLeft - base)
    double daysPerPixel = 1.0;
    double valueAtTopEdge = 0.0; // paddedTop
    double valuesPerPixel = 1.0;
    // The data area in picture coordinates.
    double left = 0.0; // x of shownLeft
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
    QFont labelFont;
    double lineHeight = 0.0; // height of a text line of the label font

    // A frame for the axes as scaled by the last setTimeScale / setValueScale;
    // invalid when a scale is not a finite positive number.
    static GraphFrame fromAxes(const TimeAxis& date, const ValueAxis& value);

    QPointF toPixel(double x, double y) const {
        return {(x - xAtLeftEdge) / daysPerPixel, (valueAtTopEdge - y) / valuesPerPixel};
    }
    QPointF fromPixel(QPointF pixel) const {
        return {xAtLeftEdge + pixel.x() * daysPerPixel, valueAtTopEdge - pixel.y() * valuesPerPixel};
    }
    // Where a pixel column lies in the time range of the data area: 0 at its
    // left edge, 1 at its right edge, beyond those outside the area.
    double timeShare(double pixelX) const {
        return (xAtLeftEdge + pixelX * daysPerPixel - left) / (right - left);
    }
    // A picture point moved into the data area.
    QPointF clampToData(QPointF point) const;
    // The data area in pixels.
    QRectF dataRectPixels() const;

    friend bool operator==(const GraphFrame&, const GraphFrame&) = default;
};

} // namespace talix
