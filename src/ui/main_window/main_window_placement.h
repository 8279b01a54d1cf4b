#pragma once
// The main window's remembered size and position: section "MainWindow", keys
// "SizeW", "SizeH", "PosiT", "PosiL", in twips as decimal text. A first start
// shows the window at 90 % of the screen, centred.
#include <QMargins>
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

// A remembered place in pixels, any of its values possibly no number.
struct StoredPlace {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;
};
// The window's inner geometry for a remembered place: a size that is no number
// or below the window's minimum becomes the minimum (a larger one is kept as far
// as it fits), and the whole window, its frame (the margins) included, lies
// within the available area; a position that is no number starts at the area's
// top left.
QRect placeWithinArea(const StoredPlace& stored, const QSize& minimum, const QMargins& frame,
                      const QRect& available);

// Moves (and shrinks as far as its minimum allows) a shown window so that all of
// it, the frame the window manager gave it included, is on its screen.
void keepWindowOnScreen(QWidget& window);

// Sizes the window (inner size) and places it (outer top-left), converting with
// the logical DPI of the window's screen, by placeWithinArea on the screen the
// place falls on (the window's own screen when it falls on none), so a stored
// position off every screen or a size of nothing does not hide the window. The
// frame is the window's own once it is shown, else the style's title bar.
void restoreMainFormPlacement(QWidget& window);
// Stores the window's placement when it is in its normal state (neither
// minimised, maximised nor full screen); otherwise the stored one is kept.
void storeMainFormPlacement(const QWidget& window);

} // namespace talix
