#pragma once
// Draws one channel's graph into an image, in this order: black background,
// value and time grid in XOR, the reduced trace in cyan, black margins around
// the data area, value and time labels, the title and the statistics of the
// visible points. Also draws the overlays of the interaction (zoom rectangle,
// readout) over a finished graph. Widget-free: the view draws into its own
// pictures with it, the graph printout into any paint device. The steps of a
// drawing are open too, for a drawing that is kept and repainted in parts.
// The texts are shaped through a label cache: one kept between drawings
// shapes a label only when the axes change.
#include "graph/graph_frame.h"
#include "graph/graph_trace.h"

#include <QFont>
#include <QImage>
#include <QString>

class QPainter;

namespace talix {

class ChunkedSeries;
class GraphLabelCache;
class ValueAxis;
class TimeAxis;
class GraphPointIndex;

struct GraphSources {
    TimeAxis& date;
    ValueAxis& value;
    const GraphPointIndex& index;
    const ChunkedSeries& values; // the channel's values (as shown)
    QString title;
    QFont baseFont; // face of the labels and the title
};

class GraphRenderer {
public:
    // Colours of a drawing.
    static QColor background() { return {0, 0, 0}; }
    static QColor foreground() { return {255, 255, 255}; }
    static QColor warning() { return {255, 0, 0}; }
    static QColor trace() { return {0, 255, 255}; }
    static QColor grid() { return {80, 80, 80}; }

    // Draws into the whole image (Format_RGB32) and returns its coordinate
    // system. Sets the scales, grid steps and visible-point statistics of the
    // axes. Without a point nothing is drawn and an invalid frame comes back.
    static GraphFrame draw(QImage& image, const GraphSources& sources);
    static GraphFrame draw(QImage& image, const GraphSources& sources, GraphLabelCache& labels);

    // The steps of draw. Scales the axes for the image (RGB32) and returns the
    // frame, valid or not.
    static GraphFrame scale(const QImage& image, const GraphSources& sources);
    // The same for a picture of `size` whose texts are measured on `metrics`.
    static GraphFrame scale(QSize size, const QPaintDevice* metrics, const GraphSources& sources);
    // What the trace of the scaled time axis is reduced for.
    static GraphTraceRequest traceRequest(const TimeAxis& date);
    // Gives the axes the trace's visible points and their statistics.
    static void takeVisiblePoints(const GraphSources& sources, const GraphTrace& trace);
    // Paints the pixels within `clip` as draw paints them, with this trace and
    // the statistics the value axis holds; leaves the others alone.
    static void paint(QImage& image, const GraphSources& sources, const GraphFrame& frame,
                      const GraphTrace& trace, const QRect& clip, GraphLabelCache& labels);
    // The pixels the statistics line above the data area covers; empty without
    // visible points.
    static QRect statisticsArea(const QImage& image, const GraphSources& sources, const GraphFrame& frame);
    // The statistics line: minimum, maximum and average of the visible points;
    // empty without one.
    static QString statisticsText(const GraphSources& sources);

    // A dotted zoom rectangle between two picture points: white when valid, red
    // with both diagonals when not.
    static void drawZoomRectangle(QPainter& p, const GraphFrame& frame, QPointF from, QPointF to, bool valid);
    // The readout text right-aligned at the data area's right edge one line
    // below the top, and a red dot three pixels wide at the point when its
    // value lies within the value range.
    static void drawReadout(QPainter& p, const GraphFrame& frame, const QString& text, QPointF point);

    // Label sizes in points.
    static constexpr double kLabelPoints = 8.0;
    static constexpr double kTitlePoints = 9.5;
};

} // namespace talix
