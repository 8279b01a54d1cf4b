#pragma once
// The zoom rectangle dragged on a graph: its validity and the ranges it sets.
// Corners are picture coordinates: x in days relative to baseTime,
// y a value.
namespace talix {

class ValueAxis;
class TimeAxis;

// At least one minute wide and 0.5 high.
bool isValidZoomRectangle(double x0, double y0, double x1, double y1);

// The time range of every graph and the value range of the dragged graph.
void setRangeByRectangle(TimeAxis& date, ValueAxis& value, double x0, double y0, double x1, double y1);

} // namespace talix
