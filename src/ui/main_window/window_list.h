#pragma once
// The window list of the main window and the arrangement of its child windows.
#include <QList>

class QMdiArea;
class QMdiSubWindow;

namespace talix {

// The open child windows that matter, 1-based in the menu: the operation panel
// first when it is shown, then every other child window in the order in which
// they were opened; then the active (current) child window is moved to the
// front, the others keeping their order.
QList<QMdiSubWindow*> collectWindowList(const QMdiArea& area, const QMdiSubWindow* panel);

// Arranges the shown, not minimised child windows side by side, left to right
// in the given order, each as high as the area. A window of fixed size keeps its
// size and only moves to its place.
void tileSideBySide(QMdiArea& area, const QList<QMdiSubWindow*>& order);

} // namespace talix
