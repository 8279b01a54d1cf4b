#pragma once
// The main window's remembered size and position: section "MainWindow", keys
// "SizeW", "SizeH", "PosiT", "PosiL", in twips as decimal text. A first start
// shows the window at 90 % of the screen, centred.
#include <QRect>
#include <QSize>

class QWidget;

namespace talix {

struct PlacementTwips {
    double width = 0.0;
    double height = 0.0;
    double top = 0.0;
    double left = 0.0;
    friend bool operator==(const PlacementTwips&, const PlacementTwips&) = default;
};

// 90 % of the screen in each direction, centred on it.
PlacementTwips defaultMainFormPlacement(double screenWidthTwips, double screenHeightTwips);

// The stored placement, each value defaulting to its part of the default.
PlacementTwips loadMainFormPlacement(const PlacementTwips& defaults);
void saveMainFormPlacement(const PlacementTwips& placement);

// A window's frame moved, and shrunk where it is larger, so that it lies wholly
// within an available area.
QRect clampToArea(const QRect& frame, const QRect& available);

// Sizes the window (inner size) and places it (outer top-left), converting with
// the logical DPI of the window's screen. The place is kept within the available
// area of the screen it falls on (the window's own screen when it falls on none),
// so a stored position off every screen does not hide the window.
void restoreMainFormPlacement(QWidget& window);
// Stores the window's placement when it is in its normal state (neither
// minimised, maximised nor full screen); otherwise the stored one is kept.
void storeMainFormPlacement(const QWidget& window);

} // namespace talix
