#pragma once
// The zoom rectangle dragged on a graph: its validity and the ranges it sets.
// Corners are picture coordinates: x in days relative to SUB_DATE_BASE_DATE,
// y a value.
namespace talix {

class Class_SUB_DATA;
class Class_SUB_DATE;

// At least one minute wide and 0.5 high.
bool IsValidZoomRectangle(double x0, double y0, double x1, double y1);

// The time range of every graph and the value range of the dragged graph.
void Set_RangeByRectangle(Class_SUB_DATE& date, Class_SUB_DATA& value, double x0, double y0, double x1,
                          double y1);

} // namespace talix
