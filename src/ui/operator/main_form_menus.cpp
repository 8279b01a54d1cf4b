/*
 * Builds the main window's menu bar in a fixed order with empty captions, gives every menu and
 * action its item name as object name, fills the captions later from the Japanese text table, and
 * keeps the Window menu's numbered items in step with a list of window captions. The constructor
 * must run before ApplyCaptions and RebuildWindowItems, since both use the pointers it stores. The
 * numbered items, their separator and the selection item start hidden, so the Window menu shows
 * only its two arrangement items until a rebuild lists windows.
 */
#include "ui/operator/main_form_menus.h"

#include "core/lang_japanese.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace talix {
namespace {

// Sets the object name and hands the same action back, so an item is created and named in one
// assignment.
QAction* Named(QAction* action, const char* name) {
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// Names both the menu and the action that stands for it in the bar, so either one carries the same
// name.
QMenu* NamedMenu(QMenu* menu, const char* name) {
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace

MainFormMenus::MainFormMenus(QMenuBar* bar) {
    MENU_MAIN_FILE = NamedMenu(bar->addMenu(QString()), "MENU_MAIN_FILE");
    MENU_FILE_OPEN = Named(MENU_MAIN_FILE->addAction(QString()), "MENU_FILE_OPEN");
    // A separator is an action too, so it is named like any other item.
    MENU_FILE_SEPA = Named(MENU_MAIN_FILE->addSeparator(), "MENU_FILE_SEPA");
    MENU_FILE_END = Named(MENU_MAIN_FILE->addAction(QString()), "MENU_FILE_END");

    MENU_MAIN_TOOL = NamedMenu(bar->addMenu(QString()), "MENU_MAIN_TOOL");
    MENU_TOOL_APP_SETTING = Named(MENU_MAIN_TOOL->addAction(QString()), "MENU_TOOL_APP_SETTING");

    MENU_MAIN_WINDOW = NamedMenu(bar->addMenu(QString()), "MENU_MAIN_WINDOW");
    MENU_TOOL_WINDOW_TITLE_LINE =
        Named(MENU_MAIN_WINDOW->addAction(QString()), "MENU_TOOL_WINDOW_TITLE_LINE");
    MENU_TOOL_WINDOW_CASCADE = Named(MENU_MAIN_WINDOW->addAction(QString()), "MENU_TOOL_WINDOW_CASCADE");
    MENU_TOOL_WINDOW_SEPA = Named(MENU_MAIN_WINDOW->addSeparator(), "MENU_TOOL_WINDOW_SEPA");
    // The ten numbered items are created once here and afterwards only shown, relabelled and
    // checked; each object name carries its 1-based number, so index 2 becomes
    // "MENU_TOOL_WINDOW_OpenDataForm(3)".
    for (int i = 0; i < kWindowItems; ++i) {
        QAction* item = MENU_MAIN_WINDOW->addAction(QString());
        item->setObjectName(QStringLiteral("MENU_TOOL_WINDOW_OpenDataForm(%1)").arg(i + 1));
        item->setCheckable(true);
        item->setVisible(false);
        MENU_TOOL_WINDOW_OpenDataForm[static_cast<std::size_t>(i)] = item;
    }
    MENU_TOOL_WINDOW_WindowSelectForm =
        Named(MENU_MAIN_WINDOW->addAction(QString()), "MENU_TOOL_WINDOW_WindowSelectForm");
    // Both stay hidden until RebuildWindowItems sees at least one window (separator) or more than
    // ten (selection item).
    MENU_TOOL_WINDOW_SEPA->setVisible(false);
    MENU_TOOL_WINDOW_WindowSelectForm->setVisible(false);

    MENU_MAIN_VERSION = NamedMenu(bar->addMenu(QString()), "MENU_MAIN_VERSION");
    MENU_TOOL_VERSION_DISP = Named(MENU_MAIN_VERSION->addAction(QString()), "MENU_TOOL_VERSION_DISP");
    MENU_TOOL_VERSION_KZT_WEB_PAGE =
        Named(MENU_MAIN_VERSION->addAction(QString()), "MENU_TOOL_VERSION_KZT_WEB_PAGE");

    // An action placed on the bar itself rather than inside a menu, so clicking the top-level item
    // triggers it directly.
    MuneTALIXControl = Named(bar->addAction(QString()), "MuneTALIXControl");
}

// The numbered window items get no caption here; their text comes only from RebuildWindowItems.
void MainFormMenus::ApplyCaptions() {
    const Class_LangageJapanese& lang = Lang();
    MENU_MAIN_FILE->setTitle(lang.LANG_0054());
    MENU_FILE_OPEN->setText(lang.LANG_0048());
    MENU_FILE_END->setText(lang.LANG_0094());
    MENU_MAIN_TOOL->setTitle(lang.LANG_0047());
    MENU_TOOL_APP_SETTING->setText(lang.LANG_0100());
    MENU_MAIN_WINDOW->setTitle(lang.LANG_0036());
    MENU_TOOL_WINDOW_TITLE_LINE->setText(lang.LANG_0097());
    MENU_TOOL_WINDOW_CASCADE->setText(lang.LANG_0095());
    MENU_TOOL_WINDOW_WindowSelectForm->setText(lang.LANG_0037());
    MENU_MAIN_VERSION->setTitle(lang.LANG_0053());
    MENU_TOOL_VERSION_DISP->setText(lang.LANG_0033());
    MENU_TOOL_VERSION_KZT_WEB_PAGE->setText(lang.LANG_0023());
    MuneTALIXControl->setText(lang.LANG_0021());
}

// Number 3 with caption "A&B" gives "3 A&&B", which the menu shows as "3 A&B".
QString MainFormMenus::WindowItemCaption(int number, const QString& caption) {
    // An ampersand of a caption is shown, not taken as an accelerator.
    QString shown = caption;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QString::number(number) + QLatin1Char(' ') + shown;
}

void MainFormMenus::RebuildWindowItems(const QStringList& captions, int activeIndex) {
    // With 12 captions the separator, all ten items and the selection item are shown, and captions
    // 11 and 12 get no item of their own; with exactly 10 the selection item stays hidden.
    MENU_TOOL_WINDOW_SEPA->setVisible(!captions.isEmpty());
    MENU_TOOL_WINDOW_WindowSelectForm->setVisible(captions.size() > kWindowItems);
    for (int i = 0; i < kWindowItems; ++i) {
        QAction* item = MENU_TOOL_WINDOW_OpenDataForm[static_cast<std::size_t>(i)];
        const bool listed = i < captions.size();
        item->setVisible(listed);
        // Unlisted items lose their text so no stale caption remains; an activeIndex of -1 or of
        // 10 or more checks no item.
        item->setText(listed ? WindowItemCaption(i + 1, captions[i]) : QString());
        item->setChecked(listed && i == activeIndex);
    }
}

} // namespace talix
