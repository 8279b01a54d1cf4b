/*
 * Orders the main window's MDI child windows for the window list and tiles them side by side in a
 * given order.
 */
#include "ui/main_window/window_list.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace talix {

QList<QMdiSubWindow*> collectWindowList(const QMdiArea& area, const QMdiSubWindow* panel) {
    QList<QMdiSubWindow*> list;
    const QList<QMdiSubWindow*> all = area.subWindowList(QMdiArea::CreationOrder);
    for (QMdiSubWindow* window : all) {
        // Prepending into the empty list puts the panel first, and only while it is shown; a
        // hidden panel is left out altogether, since the next loop skips it.
        if (window == panel && !window->isHidden()) list.prepend(window);
    }
    for (QMdiSubWindow* window : all) {
        if (window != panel) list.push_back(window);
    }
    QMdiSubWindow* active = area.currentSubWindow();
    const qsizetype at = list.indexOf(active);
    // An active window already first, or absent (-1), leaves the order alone; [panel, A, B] with B
    // active becomes [B, panel, A].
    if (at > 0) list.move(at, 0);
    return list;
}

void tileSideBySide(QMdiArea& area, const QList<QMdiSubWindow*>& order) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : order) {
        if (!window->isHidden() && !window->isMinimized()) windows.push_back(window);
    }
    if (windows.isEmpty()) return;
    const QSize size = area.viewport()->size();
    // Integer division: a 1000-pixel viewport with three windows gives 333 each, which leaves a
    // 1-pixel strip on the right.
    const int width = size.width() / static_cast<int>(windows.size());
    int left = 0;
    for (QMdiSubWindow* window : windows) {
        if (window->isMaximized()) window->showNormal();
        const bool fixed = window->minimumSize() == window->maximumSize();
        if (fixed)
            window->move(left, 0);
        else
            window->setGeometry(left, 0, std::max(width, window->minimumWidth()), size.height());
        // Advances by the shared width even when a window was widened to its minimum, so such a
        // window overlaps the next one.
        left += width;
    }
}

} // namespace talix
