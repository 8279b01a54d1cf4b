/*
 * Two free helpers for other windows: centring a window over the main window and opening the
 * maker's web page.
 */
#include "ui/main_window/main_window_helpers.h"

#include "core/texts.h"

#include <QDesktopServices>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QUrl>

namespace talix {

void centerInMainWindow(QWidget* window, const QWidget* mainWindow) {
    if (window == nullptr || mainWindow == nullptr) return;
    // A child window of a multiple-document area moves in that area's viewport coordinates, so it
    // is centred there; a 400x300 window in a 1000x700 viewport goes to (300, 200).
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window); sub != nullptr && sub->mdiArea() != nullptr) {
        const QSize area = sub->mdiArea()->viewport()->size();
        sub->move((area.width() - sub->width()) / 2, (area.height() - sub->height()) / 2);
        return;
    }
    // The client area: the main window's central widget when it has one.
    const QWidget* client = mainWindow;
    if (const auto* main = qobject_cast<const QMainWindow*>(mainWindow); main && main->centralWidget())
        client = main->centralWidget();
    // A top-level window moves in global coordinates, so the client's origin is mapped to the
    // screen, and the whole frame size is centred rather than only the inner size.
    const QPoint origin = client->mapToGlobal(QPoint(0, 0));
    const QSize frame = window->frameGeometry().size();
    window->move(origin.x() + (client->width() - frame.width()) / 2,
                 origin.y() + (client->height() - frame.height()) / 2);
}

bool openMakerWebPage(const QUrl& address) {
    // The desktop chooses the browser.
    return QDesktopServices::openUrl(address);
}

} // namespace talix
