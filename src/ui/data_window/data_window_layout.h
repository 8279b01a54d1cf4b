#pragma once
// Where the parts of a data window go for a given inner size: the visible area,
// the content with its 8550 x 6412.5-twip minimum, the window scroll bars, the
// control panel with its two frames, the tab strip, the panel toggle and the
// views. Everything here is in pixels; DataWindow converts the design twips.
#include <QRect>
#include <QSize>

namespace talix {

// Design lengths of the window, already in pixels.
struct DataWindowMetrics {
    int minimumWidth = 0;  // 8550 twips
    int minimumHeight = 0; // 6412.5 twips
    int scrollBar = 0;     // 250 twips
    int margin = 0;        // 100 twips
    int twoMargins = 0;    // 200 twips, converted as one length
    int marginV = 0;       // 100 twips upright
    int viewTop = 0;       // from the tab strip's top to the views' top (350 twips or the tab row)
};

struct DataWindowPartSizes {
    int panelHeight = 0; // 0 while the panel is hidden
    QSize saveFrame;
    QSize realTimeArea;
    QSize toggle;
};

struct DataWindowGeometry {
    bool scrollBars = false;
    QRect viewport;
    QSize content;
    QRect horizontalScrollBar;
    QRect verticalScrollBar;
    int hScrollMaximum = 0; // how far the content exceeds the visible width
    int vScrollMaximum = 0;
    int hSingleStep = 0; // 10 % of the visible extent
    int vSingleStep = 0;
    int hPageStep = 0; // 90 %
    int vPageStep = 0;
    QRect panel;        // in the content
    QRect saveFrame;    // in the panel
    QRect realTimeArea; // in the panel
    QRect tabStrip;     // in the content
    QRect toggle;       // in the content
    QRect view;         // in the content, the same for all three views
};

DataWindowGeometry computeDataFormLayout(const DataWindowMetrics& metrics, QSize inner,
                                         const DataWindowPartSizes& parts);

} // namespace talix
