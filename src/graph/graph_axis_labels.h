#pragma once
// Where the axis labels of a scaled graph stand, for every drawing of it (the
// raster picture and the vector page): the value labels right-aligned at the
// data area's left edge, centred on their grid line; under each time grid line
// its date over its time of day, centred on the line from a fifth of a line
// below the data area. Only labels that can reach `clip` are handed on.
#include "core/format.h"
#include "core/texts.h"
#include "graph/graph_frame.h"
#include "graph/graph_renderer.h"
#include "graph/time_axis.h"
#include "graph/value_axis.h"

#include <QRect>
#include <QString>

#include <cmath>

namespace talix {

// Whether a text set in a box `height` high from `top`, ending at or before x =
// `right`, can reach the clip. Its glyphs are allowed a whole line beyond the
// box every way: only texts well away from the clip are passed over, and
// their layout is spared.
inline bool mayReach(const QRect& clip, double top, double height, double right = INFINITY) {
    return top - height <= clip.bottom() + 1 && top + 2.0 * height >= clip.top() &&
           right + height >= clip.left();
}

enum class LabelAnchor { Right, Centre };

// Calls place(text, x, top, anchor) per label: x is the label's right end or its
// centre, top the top of its line.
template <class Place>
void placeAxisLabels(const GraphSources& s, const GraphFrame& frame, double line, const QRect& clip,
                     Place&& place) {
    const QRectF data = frame.dataRectPixels();
    for (double v : s.value.dataTicks()) {
        const double top = frame.toPixel(0.0, v).y() - line / 2.0;
        if (mayReach(clip, top, line, data.left()))
            place(s.value.valueLabel(v), data.left(), top, LabelAnchor::Right);
    }
    const double dateTop = data.bottom() + 0.2 * line;
    if (!mayReach(clip, dateTop, 2.0 * line)) return;
    // The date and the time of day of a tick, from the date-time format "yyyy/mm/dd hh:nn:ss".
    const QString dateTime = Texts::dateTimePattern();
    const qsizetype space = dateTime.indexOf(QLatin1Char(' '));
    const QString datePattern = dateTime.left(space);
    const QString timePattern = dateTime.mid(space + 1);
    for (double t : s.date.dateTicks()) {
        const double x = frame.toPixel(t - frame.base, 0.0).x();
        place(formatDate(t, datePattern), x, dateTop, LabelAnchor::Centre);
        place(formatDate(t, timePattern), x, dateTop + line, LabelAnchor::Centre);
    }
}

} // namespace talix
