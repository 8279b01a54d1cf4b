#pragma once
// Small services of the main window used by the other windows.
class QUrl;
class QWidget;

namespace talix {

// Centres a window on the main window's inner (client) area: a child window of
// the multiple-document area inside that area, any other window on the screen
// over the main window's inner area.
void centerInMainWindow(QWidget* window, const QWidget* mainWindow);

// Opens the maker's web page with the desktop's "open" action.
// False when the desktop could not open it.
bool openMakerWebPage(const QUrl& address);

} // namespace talix
