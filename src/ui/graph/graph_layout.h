#pragma once
// The layout of the graph view in twips: the graphs stacked from the top, each
// at least 2000 twips high, a side panel right of each graph, the bottom bar,
// and a vertical scroll bar when the graphs do not fit the height.
namespace talix {

struct GraphLayout {
    static constexpr double kBarHeight = 645.0;
    static constexpr double kPanelWidth = 570.0;
    static constexpr double kScrollWidth = 250.0;
    static constexpr double kMinGraphHeight = 2000.0;

    bool scrolling = false;
    double graphWidth = 0.0;
    double graphHeight = 0.0;
    double barTop = 0.0;
    // Scroll bar: from 0 down to -scrollExtent (shown here as 0..scrollExtent), steps of 10 % and 90 %.
    int scrollExtent = 0;
    int smallChange = 0;
    int largeChange = 0;

    // For a view of width x height twips showing `shown` graphs.
    static GraphLayout make(double width, double height, int shown);
};

} // namespace talix
