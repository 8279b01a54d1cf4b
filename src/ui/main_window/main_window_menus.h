#pragma once
// The main window's menus: File, Tools, Window (with up to ten window items and
// the selection item), Version, and the top-level item that shows the operation
// panel. Each action carries the menu item's name as its object name.
#include <QStringList>

#include <array>

class QAction;
class QMenu;
class QMenuBar;

namespace talix {

class MainWindowMenus {
public:
    static constexpr int kWindowItems = 10;

    // Builds the menus on the bar; captions come from applyCaptions.
    explicit MainWindowMenus(QMenuBar* bar);

    // Every caption from the text table.
    void applyCaptions();

    // The window items from the window list: separator when the list is not
    // empty, item i (1 to 10) as "i caption", checked for the active window
    // (0-based index into the list, -1 for none), the selection item beyond 10.
    void rebuildWindowItems(const QStringList& captions, int activeIndex);

    // The caption of window item i (1-based) for a window caption.
    static QString windowItemCaption(int number, const QString& caption);

    QMenu* fileMenu;
    QAction* openAction;
    QAction* fileSeparator;
    QAction* exitAction;
    QMenu* toolsMenu;
    QAction* settingsAction;
    QMenu* windowMenu;
    QAction* tileAction;
    QAction* cascadeAction;
    QAction* windowSeparator;
    std::array<QAction*, kWindowItems> windowItems; // items 1 to 10
    QAction* selectWindowAction;
    QMenu* versionMenu;
    QAction* versionAction;
    QAction* webPageAction;
    QAction* showPanelAction;
};

} // namespace talix
