#pragma once
// The time axis shared by all graphs of a view: plain public data that the
// view, the real-time measurement and the printouts read and write directly,
// with the operations that fit, scale, grid, zoom and scroll it. Times are day
// numbers; a picture's x coordinate is time minus baseTime.
#include "graph/axes_date_step.h"

#include <vector>

namespace talix {

class Channel;

class TimeAxis {
public:
    // Limits of the time buttons: 30 December 1899 and 1 January 2100.
    static constexpr double kDrawStart = 0.0;
    static constexpr double kDrawEnd = 73051.0;

    double baseTime = 0.0;
    double drawStart = kDrawStart;
    double drawEnd = kDrawEnd;
    double shownLeft = 0.0;
    double shownRight = 0.0;
    double paddedLeft = 0.0;
    double paddedRight = 0.0;
    double daysPerPixel = 0.0;
    DateStep gridStep;
    int shownStartPoint = 1;
    int shownEndPoint = 0;
    const Channel* timeChannel = nullptr;

    // Remembers the time channel and fits the range to it.
    void setTimeChannel(const Channel& times);
    // Left = earliest time, right = latest; a single time reaches to 1 January
    // 2100 (or one day further when it lies at or after that date). An empty
    // channel leaves the range as it is.
    void fitTimeRange();
    void setDisplayDate(double start, double end);

    // Scale for a picture of `width` pixels whose letter "A" is `letterWidth`
    // wide: the data area is inset by six letters on each side.
    void setTimeScale(double width, double letterWidth);
    // Grid step for date labels `labelWidth` pixels wide.
    void setTimeGrid(double width, double labelWidth);
    // The first grid time strictly after t for the current step; kDrawEnd when
    // no date can be formed.
    double nextDateTick(double t) const;
    // The grid times of the data area: after the left edge, before the right
    // edge and before 1 January 2100.
    std::vector<double> dateTicks() const;

    // Zoom and scroll by 5 %; each returns whether the range changed. A zoom
    // keeps the time at `anchor` (0 left edge, 1 right edge, 0.5 the centre) in
    // place, unless the range meets drawStart or drawEnd.
    bool dateZoomIn(double anchor = 0.5);
    bool dateZoomOut(double anchor = 0.5);
    bool dateLeft();
    bool dateRight();

    double span() const { return shownRight - shownLeft; }
    // The time at `anchor` of the shown range (0 left edge, 1 right edge).
    double pointAt(double anchor) const;
};

} // namespace talix
