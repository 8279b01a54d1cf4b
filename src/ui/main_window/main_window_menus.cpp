/*
 * Builds the menu bar's menus and actions with empty text and gives each one an object name. The
 * captions are filled in separately by applyCaptions. The Window menu holds a fixed set of
 * checkable window items, all created hidden. rebuildWindowItems shows, labels and checks these
 * items from the current list of window captions. It shows the separator and the selection item
 * only when the list calls for them.
 */
#include "ui/main_window/main_window_menus.h"

#include "core/texts.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace talix {
namespace {

// Returns the action it was given, so that naming can wrap the addAction result in one expression.
QAction* named(QAction* action, const char* name) {
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// Names both the menu and its menu-bar action, so either one can be found under the same object
// name.
QMenu* namedMenu(QMenu* menu, const char* name) {
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace

MainWindowMenus::MainWindowMenus(QMenuBar* bar) {
    // Menus are added left to right in this order, so the bar shows File, Tools, Window and
    // Version, then the panel item.
    fileMenu = namedMenu(bar->addMenu(QString()), "fileMenu");
    openAction = named(fileMenu->addAction(QString()), "openAction");
    fileSeparator = named(fileMenu->addSeparator(), "fileSeparator");
    exitAction = named(fileMenu->addAction(QString()), "exitAction");

    toolsMenu = namedMenu(bar->addMenu(QString()), "toolsMenu");
    settingsAction = named(toolsMenu->addAction(QString()), "settingsAction");

    windowMenu = namedMenu(bar->addMenu(QString()), "windowMenu");
    tileAction = named(windowMenu->addAction(QString()), "tileAction");
    cascadeAction = named(windowMenu->addAction(QString()), "cascadeAction");
    windowSeparator = named(windowMenu->addSeparator(), "windowSeparator");
    // The window items are made only here, with object names windowItem1 to windowItem10; later
    // they are only shown, hidden, relabelled and checked.
    for (int i = 0; i < kWindowItems; ++i) {
        QAction* item = windowMenu->addAction(QString());
        item->setObjectName(QStringLiteral("windowItem%1").arg(i + 1));
        item->setCheckable(true);
        item->setVisible(false);
        windowItems[static_cast<std::size_t>(i)] = item;
    }
    selectWindowAction = named(windowMenu->addAction(QString()), "selectWindowAction");
    // Both stay hidden until rebuildWindowItems finds windows to list.
    windowSeparator->setVisible(false);
    selectWindowAction->setVisible(false);

    versionMenu = namedMenu(bar->addMenu(QString()), "versionMenu");
    versionAction = named(versionMenu->addAction(QString()), "versionAction");
    webPageAction = named(versionMenu->addAction(QString()), "webPageAction");

    // A top-level action added to the bar itself, so it opens no menu.
    showPanelAction = named(bar->addAction(QString()), "showPanelAction");
}

void MainWindowMenus::applyCaptions() {
    fileMenu->setTitle(Texts::fileMenu());
    openAction->setText(Texts::openDataFileMenu());
    exitAction->setText(Texts::exitMenu());
    toolsMenu->setTitle(Texts::toolsMenu());
    settingsAction->setText(Texts::settingsMenu());
    windowMenu->setTitle(Texts::windowMenu());
    tileAction->setText(Texts::tileMenu());
    cascadeAction->setText(Texts::cascadeMenu());
    selectWindowAction->setText(Texts::selectWindowMenu());
    versionMenu->setTitle(Texts::versionMenu());
    versionAction->setText(Texts::applicationVersionMenu());
    webPageAction->setText(Texts::makerWebPageMenu());
    showPanelAction->setText(Texts::showOperationPanelMenu());
}

// Number 3 with caption "A&B" gives "3 A&&B", which the menu shows as "3 A&B".
QString MainWindowMenus::windowItemCaption(int number, const QString& caption) {
    // An ampersand of a caption is shown, not taken as an accelerator.
    QString shown = caption;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QString::number(number) + QLatin1Char(' ') + shown;
}

void MainWindowMenus::rebuildWindowItems(const QStringList& captions, int activeIndex) {
    windowSeparator->setVisible(!captions.isEmpty());
    // The selection item appears only when there are more windows than items; with 11 captions,
    // items 1 to 10 are shown and the 11th window is reached through the selection item.
    selectWindowAction->setVisible(captions.size() > kWindowItems);
    for (int i = 0; i < kWindowItems; ++i) {
        QAction* item = windowItems[static_cast<std::size_t>(i)];
        const bool listed = i < captions.size();
        item->setVisible(listed);
        item->setText(listed ? windowItemCaption(i + 1, captions[i]) : QString());
        // An activeIndex of -1, or one beyond the items, checks nothing, so at most one item is
        // ever checked.
        item->setChecked(listed && i == activeIndex);
    }
}

} // namespace talix
