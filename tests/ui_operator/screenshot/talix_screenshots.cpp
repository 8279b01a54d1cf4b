// Screenshots of the application: starts it as `talix-control --demo` does,
// with the demo logger not yet plugged in, and writes PNGs of the screen area
// of the main window in each state:
//   1-not-connected.png   the operation panel before the logger is plugged in
//   2-connected.png       the demo logger's status (a ZR-30V recording)
//   3-downloading.png     the progress window during "stop and download"
//   4-data-window.png     the data window with the download, graph tab
//   5-operating-time.png  the same window on its operating-time tab
// Usage: talix-screenshots OUTPUT_FOLDER (a display is needed: run under Xvfb).
#include "app/application_status.h"
#include "app/demo_adapter_library.h"
#include "core/app_settings.h"
#include "device/command_channel.h"
#include "sim/simulated_adapter.h"
#include "ui/display/data_form.h"
#include "ui/operator/main_form.h"
#include "ui/operator/message_form.h"
#include "ui/operator/progress_display.h"
#include "ui/operator/talix_application.h"
#include "ui/operator/talix_base_form.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

#include <functional>

namespace {

using namespace talix;

bool WaitFor(const std::function<bool()>& condition, int limitMs = 60'000) {
    if (condition()) return true;
    QEventLoop loop;
    QTimer check;
    check.setInterval(5);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition()) loop.quit();
    });
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    check.start();
    loop.exec();
    return condition();
}

void Pause(int ms) {
    WaitFor([] { return false; }, ms);
}

// The screen area of the main window, with every window over it.
bool Shoot(const QWidget& window, const QDir& folder, const QString& name) {
    Pause(300); // let the X server show the last repaint
    const QRect area = window.frameGeometry();
    const QPixmap shot = window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    const QString path = folder.filePath(name);
    const bool saved = shot.save(path);
    QTextStream(stdout) << (saved ? "wrote " : "could not write ") << path << '\n';
    return saved;
}

DataForm* FirstDataWindow(MainForm& main) {
    for (QMdiSubWindow* window : main.MdiArea()->subWindowList())
        if (auto* form = qobject_cast<DataForm*>(window->widget())) return form;
    return nullptr;
}

int Fail(const char* what) {
    QTextStream(stderr) << "talix-screenshots: " << what << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(AppName());
    if (argc != 2) return Fail("usage: talix-screenshots OUTPUT_FOLDER");
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path())) return Fail("cannot create the output folder");

    sim::SimOptions options;
    options.demo = true;
    sim::SimulatedAdapter logger(options);
    TalixApplication talix([&logger](PortResolver& resolver) -> std::unique_ptr<AdapterLibrary> {
        resolver.SetTtyUsbRule(false);
        return std::make_unique<DemoAdapterLibrary>(logger, resolver);
    });
    talix.Show();
    MainForm& main = talix.MainWindow();
    TALIXBaseForm& panel = talix.Panel();
    ApplicationStatus& status = talix.Status();
    const auto idle = [&] { return panel.isEnabled() && !status.Channel().IsRunning(); };

    if (!WaitFor([&] { return main.isVisible() && main.windowHandle() && main.windowHandle()->isExposed(); }))
        return Fail("the main window was not shown");
    if (!Shoot(main, folder, QStringLiteral("1-not-connected.png"))) return 1;

    if (!logger.plugIn()) return Fail("the demo logger could not open a pseudo-terminal");
    if (!WaitFor([&] { return status.GetCurrentStatus().has_value() && idle(); }))
        return Fail("the demo logger did not connect");
    if (!Shoot(main, folder, QStringLiteral("2-connected.png"))) return 1;

    panel.LogCommand(1)->click(); // stop and download
    const bool progressSeen = WaitFor([&] {
        const MessageForm* window = main.Progress().Window();
        return window != nullptr && window->isVisible() && window->Rate() >= 20;
    });
    if (progressSeen) Shoot(main, folder, QStringLiteral("3-downloading.png"));
    if (!WaitFor([&] { return FirstDataWindow(main) != nullptr && !main.Progress().IsActive() && idle(); },
                 120'000))
        return Fail("no data window after the download");
    DataForm* form = FirstDataWindow(main);
    form->MainTabStrip()->setCurrentIndex(DataForm::kGraphTab);
    if (!Shoot(main, folder, QStringLiteral("4-data-window.png"))) return 1;
    if (form->MainTabStrip()->count() > DataForm::kOperatingTimeTab) {
        form->MainTabStrip()->setCurrentIndex(DataForm::kOperatingTimeTab);
        if (!Shoot(main, folder, QStringLiteral("5-operating-time.png"))) return 1;
    }
    return 0;
}
