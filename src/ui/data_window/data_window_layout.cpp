/*
 * Computes every rectangle of a data window from its inner size, pixel metrics and part sizes,
 * touching no widget, so DataWindow only applies the result. The content size is fixed first, at
 * least the minimum, then the scroll bars are decided. Last, the panel, its two frames, the tab
 * strip, the toggle and the view are placed in content coordinates.
 */
#include "ui/data_window/data_window_layout.h"

#include <algorithm>
#include <cmath>

namespace talix {
namespace {

// Rounds extent * percent / 100 to the nearest pixel, halves away from zero; e.g. percent(455, 10)
// is 45.5, which gives 46.
int percent(int extent, int percent) {
    return static_cast<int>(std::lround(static_cast<double>(extent) * percent / 100.0));
}

} // namespace

DataWindowGeometry computeDataFormLayout(const DataWindowMetrics& m, QSize inner,
                                         const DataWindowPartSizes& parts) {
    DataWindowGeometry g;
    // Negative inner sizes are clamped to 0 so no width or height below derives from them.
    const int innerW = std::max(0, inner.width());
    const int innerH = std::max(0, inner.height());

    // The content is as large as the window, but never below the minimum.
    g.viewport = QRect(0, 0, innerW, innerH);
    g.content = QSize(std::max(innerW, m.minimumWidth), std::max(innerH, m.minimumHeight));

    // Short in either direction: both bars, and the visible area loses their room.
    g.scrollBars = innerW < m.minimumWidth || innerH < m.minimumHeight;
    // Example: minimum 570 x 428, inner 500 x 480, bar 17. The width is short, so both bars show,
    // the visible area is 483 x 463 and the content 570 x 480, giving maxima 87 and 17; the
    // vertical bar scrolls only the room the horizontal bar took.
    if (g.scrollBars) {
        const int visibleW = std::max(0, innerW - m.scrollBar);
        const int visibleH = std::max(0, innerH - m.scrollBar);
        g.viewport = QRect(0, 0, visibleW, visibleH);
        g.verticalScrollBar = QRect(innerW - m.scrollBar, 0, m.scrollBar, visibleH);
        g.horizontalScrollBar = QRect(0, innerH - m.scrollBar, visibleW, m.scrollBar);
        g.hScrollMaximum = std::max(0, g.content.width() - visibleW);
        g.vScrollMaximum = std::max(0, g.content.height() - visibleH);
        // Steps are at least 1 so each bar still moves when the visible extent is 0.
        g.hSingleStep = std::max(1, percent(visibleW, 10));
        g.vSingleStep = std::max(1, percent(visibleH, 10));
        g.hPageStep = std::max(1, percent(visibleW, 90));
        g.vPageStep = std::max(1, percent(visibleH, 90));
    }

    // Parts are placed from the content size, not the visible area, so they keep their places
    // while the viewport scrolls.
    const int baseW = g.content.width();
    const int baseH = g.content.height();
    g.panel = QRect(0, 0, baseW, parts.panelHeight);
    g.saveFrame = QRect(
        QPoint(baseW - m.margin - parts.saveFrame.width(), parts.panelHeight - parts.saveFrame.height()),
        parts.saveFrame);
    g.realTimeArea =
        QRect(QPoint(baseW - m.margin - parts.realTimeArea.width(), m.marginV), parts.realTimeArea);

    g.tabStrip = QRect(m.margin, parts.panelHeight, std::max(0, baseW - m.twoMargins),
                       std::max(0, baseH - parts.panelHeight - m.marginV));
    // Centred on the strip's width, measured from the content's left edge, not from the strip's
    // left margin.
    g.toggle = QRect(QPoint((g.tabStrip.width() - parts.toggle.width()) / 2, g.tabStrip.top()), parts.toggle);
    g.view = QRect(g.tabStrip.left() + m.margin, g.tabStrip.top() + m.viewTop,
                   std::max(0, g.tabStrip.width() - m.twoMargins),
                   std::max(0, g.tabStrip.height() - m.viewTop - m.marginV));
    return g;
}

} // namespace talix
