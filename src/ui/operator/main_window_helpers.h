#pragma once
// Small services of the main window used by the other windows.
class QWidget;

namespace talix {

// Centres a window on the main window's inner (client) area: a child window of
// the multiple-document area inside that area, any other window on the screen
// over the main window's inner area.
void CenterInMainWindow(QWidget* window, const QWidget* mainWindow);

// Opens the maker's web page (text LANG_0018) with the desktop's "open" action.
// False when the desktop could not open it.
bool OpenMakerWebPage(QWidget* owner);

} // namespace talix
