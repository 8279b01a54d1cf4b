#pragma once
// The plotting widget the graph benches measure against, set up as our graph
// draws: one graph, a cyan pen without antialiasing, a date axis. Only with
// libqcustomplot-dev (TALIX_HAVE_QCUSTOMPLOT); without it a bench says so.
#include <cstdio>

#ifdef TALIX_HAVE_QCUSTOMPLOT
#include <qcustomplot.h>
#endif

namespace talix::bench {

inline void reportMissingAnchor() {
#ifndef TALIX_HAVE_QCUSTOMPLOT
    std::printf("anchor skipped: libqcustomplot-dev was not found when this bench was built\n");
#endif
}

#ifdef TALIX_HAVE_QCUSTOMPLOT

inline QCPGraph* setUpAnchorPlot(QCustomPlot& plot, QSize size) {
    plot.resize(size);
    plot.show();
    QCPGraph* graph = plot.addGraph();
    graph->setPen(QPen(QColor(0, 255, 255)));
    graph->setAntialiased(false);
    plot.xAxis->setTicker(QSharedPointer<QCPAxisTickerDateTime>::create());
    return graph;
}

// Its date axis counts seconds from 1 January 1970 (day 25569).
inline double anchorKey(double day) {
    return (day - 25569.0) * 86400.0;
}

#endif

} // namespace talix::bench
