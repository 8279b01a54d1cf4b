#pragma once
// The coordinate system of one drawn graph: picture coordinates (x = time minus
// the base date, y = value, pointing up) against pixels, with the data area.
// Kept with the drawn image, so that mouse positions are read in the system the
// picture was drawn in.
#include <QFont>
#include <QPointF>
#include <QRectF>

namespace talix {

class Class_SUB_DATA;
class Class_SUB_DATE;

struct GraphFrame {
    bool valid = false;
    double base = 0.0;        // SUB_DATE_BASE_DATE of the drawing
    double xAtLeftEdge = 0.0; // picture x at pixel 0 (SUB_DATE_MONI_LEFT - base)
    double daysPerPixel = 1.0;
    double valueAtTopEdge = 0.0; // SUB_DATA_MONI_TOP
    double valuesPerPixel = 1.0;
    // The data area in picture coordinates.
    double left = 0.0; // x of SUB_DATE_DISP_LEFT
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
    QFont labelFont;
    double lineHeight = 0.0; // height of a text line of the label font

    // A frame for the axes as scaled by the last Set_DateScale / Set_DataScale;
    // invalid when a scale is not a finite positive number.
    static GraphFrame FromAxes(const Class_SUB_DATE& date, const Class_SUB_DATA& value);

    QPointF ToPixel(double x, double y) const {
        return {(x - xAtLeftEdge) / daysPerPixel, (valueAtTopEdge - y) / valuesPerPixel};
    }
    QPointF FromPixel(QPointF pixel) const {
        return {xAtLeftEdge + pixel.x() * daysPerPixel, valueAtTopEdge - pixel.y() * valuesPerPixel};
    }
    // A picture point moved into the data area.
    QPointF ClampToData(QPointF point) const;
    // The data area in pixels.
    QRectF DataRectPixels() const;
};

} // namespace talix
