// talix-control: the application with its windows. talix-control [--demo | --port PATH]
#include "core/app_settings.h"
#include "ui/common/interface_wording.h"
#include "ui/main_window/display_check.h"
#include "ui/main_window/instance_messenger.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/single_instance.h"
#include "ui/main_window/start_options.h"
#include "ui/main_window/talix_application.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QTextStream>

int main(int argc, char** argv) {
    // --help, --version and a bad command line are answered before the display is
    // opened: they work without one (over ssh, in scripts, on a console).
    talix::StartOptionsParse parse;
    {
        const QCoreApplication noDisplay(argc, argv);
        parse = talix::parseStartOptions(QCoreApplication::arguments());
    }
    if (!parse.options) {
        QTextStream(parse.exitNormally ? stdout : stderr)
            << parse.message << (parse.exitNormally ? "" : "\n");
        return parse.exitNormally ? 0 : 2;
    }
    if (!talix::displayAvailable(QProcessEnvironment::systemEnvironment())) {
        QTextStream(stderr) << "talix-control: no display found (DISPLAY or WAYLAND_DISPLAY is not set); "
                               "talix-cli works without one\n";
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName(talix::appName());
    QApplication::setApplicationVersion(talix::appVersionText());
    // The wording chosen in the settings, else the one of the environment's locale; the
    // toolkit's own texts (Yes / No buttons, file dialogs) follow it.
    talix::applyInterfaceWording(talix::interfaceWording());
    // A second start brings the running application to the front, hands it the
    // files it was given, and ends. A lock that cannot be made at all (its folder
    // read-only or full) is no running instance: start without it.
    talix::SingleInstance instance;
    if (!instance.tryAcquire()) {
        if (instance.heldElsewhere()) {
            if (talix::InstanceMessenger::sendActivation(talix::SingleInstance::defaultFolder(),
                                                         parse.options->files))
                return 0;
            QTextStream(stderr) << "talix-control is already running but does not answer; "
                                   "its window may be on another screen or desktop\n";
            return 1;
        }
        QTextStream(stderr) << "talix-control: cannot make the single-instance lock "
                            << instance.lockFilePath()
                            << "; starting without it (a second start will not be refused)\n";
    }
    const bool lockMissing = !instance.isHeld();
    talix::TalixApplication talix(*parse.options);
    // The end of the main window ends the process: exit, not quit, so that no
    // other window can keep it running unseen.
    QObject::connect(
        &talix.mainWindow(), &talix::MainWindow::applicationEndRequested, &application,
        [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    talix.show();
    if (lockMissing) talix.tellSingleInstanceLockMissing(instance.lockFilePath());
    talix::InstanceMessenger messenger(talix::SingleInstance::defaultFolder());
    if (instance.isHeld()) {
        QObject::connect(&messenger, &talix::InstanceMessenger::activationRequested, &talix.mainWindow(),
                         [&talix](const QStringList& files) {
                             talix.mainWindow().bringToFrontFromOutside();
                             talix.mainWindow().openDataFiles(files);
                         });
        if (!messenger.listen())
            QTextStream(stderr) << "talix-control: a second start cannot reach this one ("
                                << messenger.socketPath() << ")\n";
    }
    talix.mainWindow().openDataFiles(parse.options->files);
    return QApplication::exec();
}
