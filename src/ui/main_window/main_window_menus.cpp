#include "ui/main_window/main_window_menus.h"

#include "core/texts.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace talix {
namespace {

QAction* named(QAction* action, const char* name) {
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QMenu* namedMenu(QMenu* menu, const char* name) {
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace

MainWindowMenus::MainWindowMenus(QMenuBar* bar) {
    menuMainFile = namedMenu(bar->addMenu(QString()), "MENU_MAIN_FILE");
    menuFileOpen = named(menuMainFile->addAction(QString()), "MENU_FILE_OPEN");
    menuFileSepa = named(menuMainFile->addSeparator(), "MENU_FILE_SEPA");
    menuFileEnd = named(menuMainFile->addAction(QString()), "MENU_FILE_END");

    menuMainTool = namedMenu(bar->addMenu(QString()), "MENU_MAIN_TOOL");
    menuToolAppSetting = named(menuMainTool->addAction(QString()), "MENU_TOOL_APP_SETTING");

    menuMainWindow = namedMenu(bar->addMenu(QString()), "MENU_MAIN_WINDOW");
    menuToolWindowTitleLine = named(menuMainWindow->addAction(QString()), "MENU_TOOL_WINDOW_TITLE_LINE");
    menuToolWindowCascade = named(menuMainWindow->addAction(QString()), "MENU_TOOL_WINDOW_CASCADE");
    menuToolWindowSepa = named(menuMainWindow->addSeparator(), "MENU_TOOL_WINDOW_SEPA");
    for (int i = 0; i < kWindowItems; ++i) {
        QAction* item = menuMainWindow->addAction(QString());
        item->setObjectName(QStringLiteral("MENU_TOOL_WINDOW_OpenDataForm(%1)").arg(i + 1));
        item->setCheckable(true);
        item->setVisible(false);
        menuToolWindowOpenDataForm[static_cast<std::size_t>(i)] = item;
    }
    menuToolWindowWindowSelectForm =
        named(menuMainWindow->addAction(QString()), "MENU_TOOL_WINDOW_WindowSelectForm");
    menuToolWindowSepa->setVisible(false);
    menuToolWindowWindowSelectForm->setVisible(false);

    menuMainVersion = namedMenu(bar->addMenu(QString()), "MENU_MAIN_VERSION");
    menuToolVersionDisplay = named(menuMainVersion->addAction(QString()), "MENU_TOOL_VERSION_DISP");
    menuToolVersionKztWebPage =
        named(menuMainVersion->addAction(QString()), "MENU_TOOL_VERSION_KZT_WEB_PAGE");

    muneTALIXControl = named(bar->addAction(QString()), "MuneTALIXControl");
}

void MainWindowMenus::applyCaptions() {
    menuMainFile->setTitle(Texts::fileMenu());
    menuFileOpen->setText(Texts::openDataFileMenu());
    menuFileEnd->setText(Texts::exitMenu());
    menuMainTool->setTitle(Texts::toolsMenu());
    menuToolAppSetting->setText(Texts::settingsMenu());
    menuMainWindow->setTitle(Texts::windowMenu());
    menuToolWindowTitleLine->setText(Texts::tileMenu());
    menuToolWindowCascade->setText(Texts::cascadeMenu());
    menuToolWindowWindowSelectForm->setText(Texts::selectWindowMenu());
    menuMainVersion->setTitle(Texts::versionMenu());
    menuToolVersionDisplay->setText(Texts::applicationVersionMenu());
    menuToolVersionKztWebPage->setText(Texts::makerWebPageMenu());
    muneTALIXControl->setText(Texts::showOperationPanelMenu());
}

QString MainWindowMenus::windowItemCaption(int number, const QString& caption) {
    // An ampersand of a caption is shown, not taken as an accelerator.
    QString shown = caption;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QString::number(number) + QLatin1Char(' ') + shown;
}

void MainWindowMenus::rebuildWindowItems(const QStringList& captions, int activeIndex) {
    menuToolWindowSepa->setVisible(!captions.isEmpty());
    menuToolWindowWindowSelectForm->setVisible(captions.size() > kWindowItems);
    for (int i = 0; i < kWindowItems; ++i) {
        QAction* item = menuToolWindowOpenDataForm[static_cast<std::size_t>(i)];
        const bool listed = i < captions.size();
        item->setVisible(listed);
        item->setText(listed ? windowItemCaption(i + 1, captions[i]) : QString());
        item->setChecked(listed && i == activeIndex);
    }
}

} // namespace talix
