#pragma once
// The time axis shared by all graphs of a view: plain public data that the
// view, the real-time measurement and the printouts read and write directly,
// with the operations that fit, scale, grid, zoom and scroll it. Times are day
// numbers; a picture's x coordinate is time minus SUB_DATE_BASE_DATE.
#include "ui/display/axes_date_step.h"

#include <vector>

namespace talix {

class Class_OneData;

class Class_SUB_DATE {
public:
    // Limits of the time buttons: 30 December 1899 and 1 January 2100.
    static constexpr double kDrawStart = 0.0;
    static constexpr double kDrawEnd = 73051.0;

    double SUB_DATE_BASE_DATE = 0.0;
    double SUB_DATE_DRAW_START = kDrawStart;
    double SUB_DATE_DRAW_END = kDrawEnd;
    double SUB_DATE_DISP_LEFT = 0.0;
    double SUB_DATE_DISP_RIGHT = 0.0;
    double SUB_DATE_MONI_LEFT = 0.0;
    double SUB_DATE_MONI_RIGHT = 0.0;
    double SUB_DATE_DATE_PAR_PIX = 0.0;
    DateStep SUB_DATE_MONI_LEVEL;
    int SUB_DATE_RANGE_OF_GRAPH_DISPLAY_START_POINT = 1;
    int SUB_DATE_RANGE_OF_GRAPH_DISPLAY_END_POINT = 0;
    const Class_OneData* TimeChannel = nullptr;

    // Remembers the time channel and fits the range to it.
    void SetData(const Class_OneData& timeChannel);
    // Left = earliest time, right = latest; a single time reaches to 1 January
    // 2100 (or one day further when it lies at or after that date). An empty
    // channel leaves the range as it is.
    void Disp_Left_Right_Just();
    void Set_DispDate(double start, double end);

    // Scale for a picture of `width` pixels whose letter "A" is `letterWidth`
    // wide: the data area is inset by six letters on each side.
    void Set_DateScale(double width, double letterWidth);
    // Grid step for date labels `labelWidth` pixels wide.
    void Set_DateLevel(double width, double labelWidth);
    // The first grid time strictly after t for the current step; kDrawEnd when
    // no date can be formed.
    double Next_DateTick(double t) const;
    // The grid times of the data area: after the left edge, before the right
    // edge and before 1 January 2100.
    std::vector<double> DateTicks() const;

    // Zoom and scroll by 5 %; each returns whether the range changed.
    bool Date_Zoom_In();
    bool Date_Zoom_Out();
    bool Date_Left();
    bool Date_Right();

    double Span() const { return SUB_DATE_DISP_RIGHT - SUB_DATE_DISP_LEFT; }
};

} // namespace talix
