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

class MainFormMenus {
public:
    static constexpr int kWindowItems = 10;

    // Builds the menus on the bar; captions come from ApplyCaptions.
    explicit MainFormMenus(QMenuBar* bar);

    // Every caption from the text table.
    void ApplyCaptions();

    // The window items from the window list: separator when the list is not
    // empty, item i (1 to 10) as "i caption", checked for the active window
    // (0-based index into the list, -1 for none), the selection item beyond 10.
    void RebuildWindowItems(const QStringList& captions, int activeIndex);

    // The caption of window item i (1-based) for a window caption.
    static QString WindowItemCaption(int number, const QString& caption);

    QMenu* MENU_MAIN_FILE;
    QAction* MENU_FILE_OPEN;
    QAction* MENU_FILE_SEPA;
    QAction* MENU_FILE_END;
    QMenu* MENU_MAIN_TOOL;
    QAction* MENU_TOOL_APP_SETTING;
    QMenu* MENU_MAIN_WINDOW;
    QAction* MENU_TOOL_WINDOW_TITLE_LINE;
    QAction* MENU_TOOL_WINDOW_CASCADE;
    QAction* MENU_TOOL_WINDOW_SEPA;
    std::array<QAction*, kWindowItems> MENU_TOOL_WINDOW_OpenDataForm; // items 1 to 10
    QAction* MENU_TOOL_WINDOW_WindowSelectForm;
    QMenu* MENU_MAIN_VERSION;
    QAction* MENU_TOOL_VERSION_DISP;
    QAction* MENU_TOOL_VERSION_KZT_WEB_PAGE;
    QAction* MuneTALIXControl;
};

} // namespace talix
