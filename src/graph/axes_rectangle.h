#pragma once
// The zoom rectangle dragged on a graph: its validity and the ranges it sets.
// Corners are picture coordinates: x in days relative to baseTime,
// y a value.
namespace talix {

class ValueAxis;
class TimeAxis;

// The smallest value span a rectangle zooms to.
inline constexpr double kZoomMinimumValueSpan = 0.5;

// Why a rectangle does not zoom: none, narrower than one minute, or lower than
// kZoomMinimumValueSpan (the time is told first when both).
enum class ZoomRefusal { None, TimeSpanTooShort, ValueSpanTooLow };
ZoomRefusal zoomRectangleRefusal(double x0, double y0, double x1, double y1);

// At least one minute wide and kZoomMinimumValueSpan high.
bool isValidZoomRectangle(double x0, double y0, double x1, double y1);

// The time range of every graph and the value range of the dragged graph.
void setRangeByRectangle(TimeAxis& date, ValueAxis& value, double x0, double y0, double x1, double y1);

} // namespace talix
