#pragma once
// One graph kept as an image between drawings, with the reduced trace it
// shows. While the view stays as it was (time and value ranges, size, fonts,
// title) and points are only appended, a drawing reduces and paints again only
// what they change: the pixel columns of the trace they fall in and the
// statistics line. Anything else draws the whole graph anew. Either way the
// image comes out as a whole drawing of the same state.
#include "graph/axes_date_step.h"
#include "graph/graph_frame.h"
#include "graph/graph_label_cache.h"
#include "graph/graph_renderer.h"
#include "graph/graph_trace.h"

#include <QImage>
#include <QRect>
#include <QRegion>

#include <vector>

namespace talix {

class GraphCanvas {
public:
    // Draws into the kept image, made anew when its size or resolution
    // differs; returns the pixels that changed. Nothing happens without a point.
    QRegion draw(QSize size, int dotsPerMeterX, int dotsPerMeterY, const GraphSources& sources);
    const QImage& image() const { return m_image; }
    const GraphFrame& frame() const { return m_frame; }
    // Lets go of the image and the trace.
    void clear();

private:
    // Everything a drawing shows but the trace and the statistics line.
    struct Look {
        GraphFrame frame;
        double valueStep = 0.0;
        DateStep dateStep;
        QString title;
        QFont baseFont;
        friend bool operator==(const Look&, const Look&) = default;
    };
    // What the statistics line shows.
    struct Shown {
        int minimumPoint = 0;
        int maximumPoint = 0;
        double average = 0.0;
        friend bool operator==(const Shown&, const Shown&) = default;
    };

    // The trace for the sources' time axis; true when it was only taken further.
    bool takeTrace(const GraphSources& sources);
    // The pixels the changed vertices' lines can cover.
    QRect traceArea(const GraphSources& sources, const GraphFrame& frame) const;

    QImage m_image;
    GraphLabelCache m_labels;
    GraphFrame m_frame;
    Look m_look;
    Shown m_shown;
    QRect m_statisticsArea;
    bool m_drawn = false;

    GraphTrace m_trace;
    bool m_traceKept = false;
    GraphTraceRequest m_request;
    const ChunkedSeries* m_values = nullptr;
    const GraphPointIndex* m_index = nullptr;
    unsigned m_generation = 0;
    std::vector<std::size_t> m_changed;
};

} // namespace talix
