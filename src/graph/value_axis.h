#pragma once
// The value axis of one channel's graph: plain public data (the view, the
// real-time measurement and the printouts read and write the members), with the
// operations that fit, scale, grid, zoom and scroll it, and the statistics of
// the points inside the time range of the last drawing.
#include "graph/axes_range_statistics.h"

#include <QImage>
#include <QString>

#include <vector>

namespace talix {

class ChunkedSeries;
class Channel;

class ValueAxis {
public:
    // Limits of the value buttons.
    static constexpr double kValueLimit = 100000.0;

    double shownTop = 0.0;
    double shownBottom = 0.0;
    double paddedTop = 0.0;
    double paddedBottom = 0.0;
    double valuePerPixel = 0.0;
    double gridStep = 0.1;
    int shownMinimumPoint = 0;
    int shownMaximumPoint = 0;
    double shownAverage = 0.0;
    // The graph as last drawn completely into its own picture; null while hidden.
    QImage image;
    const Channel* channel = nullptr;

    // Remembers the channel and fits the range to it.
    void setChannel(const Channel& source);
    // Top = largest value + 2.5, bottom = smallest - 2.5; an empty channel
    // leaves the range as it is.
    void fitValueRange();
    void setValueRangeWithMargin(double min, double max);

    // Margins of the data area in lines of the labels: the title and the
    // statistics line above, the two lines of the time labels (set a fifth of a
    // line below the area) and their descent below.
    static constexpr double kTopMarginLines = 2.0;
    static constexpr double kBottomMarginLines = 2.5;

    // Scale for a picture `height` pixels high whose text line is
    // `letterHeight` high: the data area is inset by the margins above.
    void setValueScale(double height, double letterHeight);
    // Grid step (0.1, 0.2, 0.5, 1, 2, 5, 10, ...) for labels `digitsHeight`
    // high: the smallest that sets the labels one and a half lines apart or more.
    void setValueGrid(double height, double digitsHeight);
    // The lowest grid value at or above the bottom edge.
    double firstDataTick() const;
    // The grid values from the bottom edge up to and including the top edge,
    // each rounded to one decimal.
    std::vector<double> dataTicks() const;
    // The label of a grid value: "0.0" below a step of 1, else "0", then a space.
    QString valueLabel(double gridValue) const;

    // Zoom and scroll by 5 %; each returns whether the range changed.
    bool dataZoomIn();
    bool dataZoomOut();
    bool dataUp();
    bool dataDown();

    // Statistics of the visible points, before a drawing and after it: minimum
    // and maximum (first on ties) and the mean over the 1-based indexes
    // startPoint..endPoint of the values; none when endPoint is 0.
    void resetShownStatistics();
    void setShownStatistics(int startPoint, int endPoint, const ChunkedSeries& values);
    // The same from statistics gathered while drawing; none when they hold no point.
    void setShownStatistics(const RangeStatistics& visible);

    double span() const { return shownTop - shownBottom; }
};

} // namespace talix
