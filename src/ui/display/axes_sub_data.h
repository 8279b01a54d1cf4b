#pragma once
// The value axis of one channel's graph: plain public data (the view, the
// real-time measurement and the printouts read and write the members), with the
// operations that fit, scale, grid, zoom and scroll it, and the statistics of
// the points inside the time range of the last drawing.
#include "ui/display/axes_range_statistics.h"

#include <QImage>
#include <QString>

#include <vector>

namespace talix {

class ChunkedSeries;
class Class_OneData;

class Class_SUB_DATA {
public:
    // Limits of the value buttons.
    static constexpr double kValueLimit = 100000.0;

    double SUB_DATA_DISP_TOP = 0.0;
    double SUB_DATA_DISP_BOTTOM = 0.0;
    double SUB_DATA_MONI_TOP = 0.0;
    double SUB_DATA_MONI_BOTTOM = 0.0;
    double SUB_DATA_VAL_PAR_PIX = 0.0;
    double SUB_DATA_MONI_LEVEL = 0.1;
    int SUB_DATA_RANGE_OF_GRAPH_DISPLAY_MIN_POINT = 0;
    int SUB_DATA_RANGE_OF_GRAPH_DISPLAY_MAX_POINT = 0;
    double SUB_DATA_RANGE_OF_GRAPH_DISPLAY_AVERAGE = 0.0;
    // The graph as last drawn completely into its own picture; null while hidden.
    QImage SUB_DATA_GRAPH_IMAGE;
    const Class_OneData* Channel = nullptr;

    // Remembers the channel and fits the range to it.
    void SetData(const Class_OneData& channel);
    // Top = largest value + 2.5, bottom = smallest - 2.5; an empty channel
    // leaves the range as it is.
    void Disp_Top_Bottom_Just();
    void Set_DispDataVal_AddBrank(double min, double max);

    // Scale for a picture `height` pixels high whose letter "A" is
    // `letterHeight` high: the data area is inset by two letters at top and bottom.
    void Set_DataScale(double height, double letterHeight);
    // Grid step (a power of ten, at least 0.1) for digits `digitsHeight` high.
    void Set_DataLevel(double height, double digitsHeight);
    // The lowest grid value at or above the bottom edge.
    double First_DataTick() const;
    // The grid values from the bottom edge up to and including the top edge,
    // each rounded to one decimal.
    std::vector<double> DataTicks() const;
    // The label of a grid value: "0.0" below a step of 1, else "0", then a space.
    QString ValueLabel(double gridValue) const;

    // Zoom and scroll by 5 %; each returns whether the range changed.
    bool Data_Zoom_In();
    bool Data_Zoom_Out();
    bool Data_Up();
    bool Data_Down();

    // Statistics of the visible points, before a drawing and after it: minimum
    // and maximum (first on ties) and the mean over the 1-based indexes
    // startPoint..endPoint of the values; none when endPoint is 0.
    void ResetDisplayRangeStat();
    void Set_DisplayRangeStat(int startPoint, int endPoint, const ChunkedSeries& values);
    // The same from statistics gathered while drawing; none when they hold no point.
    void Set_DisplayRangeStat(const RangeStatistics& visible);

    double Span() const { return SUB_DATA_DISP_TOP - SUB_DATA_DISP_BOTTOM; }
};

} // namespace talix
