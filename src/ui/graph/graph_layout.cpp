/*
 * Computes the graph view's layout in twips from the view size and the number of graphs. For
 * example, 5000 twips high with 3 graphs gives a graph area of 4355, scrolling on, graphs 2000
 * high, an extent of 1645, and steps of 436 and 3920.
 */
#include "ui/graph/graph_layout.h"

#include <algorithm>
#include <cmath>

namespace talix {

GraphLayout GraphLayout::make(double width, double height, int shown) {
    GraphLayout l;
    const double graphsArea = height - kBarHeight;
    // Scrolling starts once the graphs at their minimum height, plus the bar, no longer fit.
    l.scrolling = height < kBarHeight + shown * kMinGraphHeight;
    l.graphWidth = width - kPanelWidth - (l.scrolling ? kScrollWidth : 0.0);
    // With no graphs, the height is 0 and nothing is divided by zero.
    l.graphHeight = shown > 0 ? std::max(kMinGraphHeight, graphsArea / shown) : 0.0;
    l.barTop = graphsArea;
    l.scrollExtent =
        std::max(0, static_cast<int>(std::lround(kBarHeight + shown * kMinGraphHeight - height)));
    // Both steps are at least 1, even for a tiny or negative graph area.
    l.smallChange = std::max(1, static_cast<int>(std::lround(0.1 * graphsArea)));
    l.largeChange = std::max(1, static_cast<int>(std::lround(0.9 * graphsArea)));
    return l;
}

} // namespace talix
