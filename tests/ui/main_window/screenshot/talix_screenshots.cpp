// Screenshots of the application: starts it as `talix-control --demo` does,
// with the demo logger not yet plugged in, and writes PNGs of the screen area
// of the main window in each state:
//   1-not-connected.png   the operation panel before the logger is plugged in
//   2-connected.png       the demo logger's status (a ZR-30V recording)
//   3-downloading.png     the progress window during "stop and download"
//   3a-quit-question.png  closing the main window during that download: the
//                         question in front of the progress window (then Esc)
//   4-data-window.png     the data window with the download, graph tab
//   4-graph-page.svg, 4-graph-page.png  its graph page saved as an image, 1200 x 700
//   5-operating-time.png  the same window on its operating-time tab
//   5a-save-question.png  closing that window unsaved: Yes / No / Cancel (then Esc,
//                         which keeps the window)
//   6-usage-mode.png      the usage-mode question before a recording start, the
//                         panel's row of setting buttons shown
//   7-record-start.png    the recording settings dialog, start at once
//   8-reserved-start.png  the same with a reserved start, its minute selected
//   9-clock.png ... 13-alarm.png  the single-setting layouts (clock, name,
//                         record mode, interval, alarm)
//   14-real-time.png      a running real-time measurement every second, its graph
//                         following the newest sample
//   15-recording.png      the panel after a start with name, loop and 10 s
//   16-open-failure.png   a data file that cannot be opened, with its reason
//   17-port-failure.png   the message of a serial port that failed
//   18-print-list.png, 19-print-graph.png, 20-print-operating-time.png
//                         the print dialog of each tab of the download's window,
//                         printing to a PDF file
//   21-list-page1.png, 22-graph-page1.png, 23-operating-time-page1.png
//                         page 1 of each of those PDF files (pdftoppm, 60 dpi)
// Then the same windows in the English wording, switched while they are open:
//   24-en-main-window.png the main window with the panel of the new recording
//   25-en-data-graph.png, 26-en-data-list.png, 27-en-data-operating-time.png
//                         the download's data window on each of its pages
//   28-en-record-start.png the recording settings dialog, start at once
//   29-en-print-operating-time.png, 30-en-operating-time-page1.png,
//   31-en-print-list.png, 32-en-list-page1.png  print dialogs and printouts
// Last, back in the run's own wording:
//   33-reserved.png       the panel of a reserved start, its whole date shown
// Usage: talix-screenshots OUTPUT_FOLDER [ja|en] (a display is needed: run under Xvfb).
// With "en" every shot is taken in the English wording from the start (the shots from 24
// on are then left out).
#include "app/application_status.h"
#include "app/demo_adapter_library.h"
#include "core/app_settings.h"
#include "core/texts.h"
#include "device/command_channel.h"
#include "realtime/real_time_measurement.h"
#include "sim/simulated_adapter.h"
#include "ui/common/interface_wording.h"
#include "ui/data_window/data_window.h"
#include "ui/graph/graph_view.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/operation_panel.h"
#include "ui/main_window/progress_display.h"
#include "ui/main_window/progress_message_window.h"
#include "ui/main_window/real_time_display.h"
#include "ui/main_window/recording_setup.h"
#include "ui/main_window/talix_application.h"
#include "ui/print/print_dialog.h"
#include "ui/print/printer_choice.h"
#include "ui/recording/reservation_box.h"
#include "ui/recording/usage_mode_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QTextStream>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <optional>
#include <tuple>

namespace {

using namespace talix;

bool waitFor(const std::function<bool()>& condition, int limitMs = 60'000) {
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

void pause(int ms) {
    waitFor([] { return false; }, ms);
}

// The screen area of the main window, with every window over it.
bool shoot(const QWidget& window, const QDir& folder, const QString& name) {
    pause(300); // let the X server show the last repaint
    const QRect area = window.frameGeometry();
    const QPixmap shot = window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    const QString path = folder.filePath(name);
    const bool saved = shot.save(path);
    QTextStream(stdout) << (saved ? "wrote " : "could not write ") << path << '\n';
    return saved;
}

DataWindow* firstDataWindow(MainWindow& main) {
    for (QMdiSubWindow* window : main.mdiArea()->subWindowList())
        if (auto* form = qobject_cast<DataWindow*>(window->widget())) return form;
    return nullptr;
}

void closeMessageBoxes() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(top); box != nullptr && box->isVisible()) box->done(0);
}

void pressEscape(QWidget& widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}

int fail(const char* what) {
    QTextStream(stderr) << "talix-screenshots: " << what << '\n';
    return 1;
}

// Page 1 of a PDF file as a PNG (pdftoppm from poppler-utils).
bool pageOne(const QString& pdf, const QDir& folder, const QString& name) {
    const QString stem = folder.filePath(QFileInfo(name).completeBaseName());
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                  QStringLiteral("-singlefile"), QStringLiteral("-f"), QStringLiteral("1"),
                  QStringLiteral("-l"), QStringLiteral("1"), pdf, stem});
    const bool rendered = render.waitForFinished(60'000) && render.exitStatus() == QProcess::NormalExit &&
                          render.exitCode() == 0;
    QTextStream(stdout) << (rendered ? "wrote " : "could not render (pdftoppm) ") << stem << ".png\n";
    return rendered;
}

// The print dialog of a tab: shot, then printed to a PDF file whose page 1 is kept as a picture.
bool printTab(MainWindow& main, DataWindow& form, int tab, const QDir& folder, const QString& shot,
              const QString& page) {
    form.tabBar()->setCurrentIndex(tab);
    form.printButton()->click();
    PrintDialog* dialog = nullptr;
    if (!waitFor([&] { return (dialog = form.printDialog()) != nullptr && dialog->isVisible(); }))
        return false;
    dialog->printerChoice()->setCurrentIndex(dialog->printerChoice()->count() - 1); // the PDF file
    if (!shoot(main, folder, shot)) return false;
    const QString pdf = folder.filePath(QFileInfo(page).completeBaseName() + QStringLiteral(".pdf"));
    QFile::remove(pdf);
    dialog->okButton()->click();
    if (!waitFor([&] { return dialog->fileDialog() != nullptr && dialog->fileDialog()->isVisible(); }))
        return false;
    QFileDialog* files = dialog->fileDialog();
    files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(pdf);
    static_cast<QDialog*>(files)->accept();
    if (!waitFor([&] { return form.printDialog() == nullptr && QFile::exists(pdf); })) return false;
    const bool rendered = pageOne(pdf, folder, page);
    QFile::remove(pdf);
    return rendered;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(appName());
    const std::optional<Wording> wording =
        argc == 3 ? wordingFromCode(QString::fromLatin1(argv[2])) : Wording::Japanese;
    if ((argc != 2 && argc != 3) || !wording) return fail("usage: talix-screenshots OUTPUT_FOLDER [ja|en]");
    applyInterfaceWording(*wording);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(folder.path())) return fail("cannot create the output folder");

    sim::SimOptions options;
    options.demo = true;
    sim::SimulatedAdapter logger(options);
    TalixApplication talix([&logger](PortResolver& resolver) -> std::unique_ptr<AdapterLibrary> {
        resolver.setTtyUsbRule(false);
        return std::make_unique<DemoAdapterLibrary>(logger, resolver);
    });
    talix.show();
    MainWindow& main = talix.mainWindow();
    OperationPanel& panel = talix.panel();
    ApplicationStatus& status = talix.status();
    const auto idle = [&] { return panel.isEnabled() && !status.channel().isRunning(); };

    if (!waitFor([&] { return main.isVisible() && main.windowHandle() && main.windowHandle()->isExposed(); }))
        return fail("the main window was not shown");
    if (!shoot(main, folder, QStringLiteral("1-not-connected.png"))) return 1;

    if (!logger.plugIn()) return fail("the demo logger could not open a pseudo-terminal");
    if (!waitFor([&] { return status.currentStatus().has_value() && idle(); }))
        return fail("the demo logger did not connect");
    if (!shoot(main, folder, QStringLiteral("2-connected.png"))) return 1;

    panel.recordingButton(1)->click(); // stop and download
    const bool progressSeen = waitFor([&] {
        const ProgressMessageWindow* window = main.progress().window();
        return window != nullptr && window->isVisible() && window->rate() >= 20;
    });
    if (progressSeen) shoot(main, folder, QStringLiteral("3-downloading.png"));
    if (progressSeen && main.progress().isActive()) {
        main.close();
        if (main.quitQuestion() != nullptr) {
            shoot(main, folder, QStringLiteral("3a-quit-question.png"));
            if (QMessageBox* question = main.quitQuestion()) pressEscape(*question);
        }
    }
    if (!waitFor([&] { return firstDataWindow(main) != nullptr && !main.progress().isActive() && idle(); },
                 120'000))
        return fail("no data window after the download");
    DataWindow* form = firstDataWindow(main);
    form->tabBar()->setCurrentIndex(DataWindow::kGraphTab);
    if (!shoot(main, folder, QStringLiteral("4-data-window.png"))) return 1;
    for (const auto& [name, format] : {std::pair{"4-graph-page.svg", GraphPageImage::Format::Svg},
                                       std::pair{"4-graph-page.png", GraphPageImage::Format::Png}}) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        if (!form->graphView()->saveGraphPage(path, format, QSize(1200, 700)))
            return fail("the graph page could not be saved");
        QTextStream(stdout) << "wrote " << path << '\n';
    }
    if (form->tabBar()->count() > DataWindow::kOperatingTimeTab) {
        form->tabBar()->setCurrentIndex(DataWindow::kOperatingTimeTab);
        if (!shoot(main, folder, QStringLiteral("5-operating-time.png"))) return 1;
    }
    // The save question of closing it: modal, shot and answered with Esc from a timer.
    bool saveShot = false;
    QTimer::singleShot(800, &main, [&] {
        saveShot = shoot(main, folder, QStringLiteral("5a-save-question.png"));
        if (QWidget* box = QApplication::activeModalWidget()) pressEscape(*box);
    });
    if (form->parentWidget()->close()) return fail("Esc on the save question closed the window");
    if (!saveShot) return 1;
    const std::tuple<int, const char*, const char*> printouts[] = {
        {DataWindow::kListTab, "18-print-list.png", "21-list-page1.png"},
        {DataWindow::kGraphTab, "19-print-graph.png", "22-graph-page1.png"},
        {DataWindow::kOperatingTimeTab, "20-print-operating-time.png", "23-operating-time-page1.png"},
    };
    for (const auto& [tab, shot, page] : printouts) {
        if (tab >= form->tabBar()->count()) continue;
        if (!printTab(main, *form, tab, folder, QString::fromLatin1(shot), QString::fromLatin1(page)))
            return fail("a printout to a PDF file failed");
    }
    form->tabBar()->setCurrentIndex(DataWindow::kGraphTab);

    main.showOperationPanel();
    if (panel.settingRowCollapsed()) panel.settingsToggleButton()->click(); // the row of setting buttons

    // Setting the logger up: the usage-mode question, the dialog in each layout.
    RecordingSetup& setup = talix.recordingSetup();
    const auto dialogShown = [&] { return setup.dialog() != nullptr && setup.dialog()->isVisible(); };
    panel.recordingButton(0)->click();
    if (!waitFor([&] { return setup.usageQuestion() != nullptr && setup.usageQuestion()->isVisible(); }))
        return fail("no usage-mode question");
    if (!shoot(main, folder, QStringLiteral("6-usage-mode.png"))) return 1;
    setup.usageQuestion()->okButton()->click();
    if (!waitFor(dialogShown)) return fail("no recording settings dialog");
    if (!shoot(main, folder, QStringLiteral("7-record-start.png"))) return 1;
    setup.dialog()->reserveSwitch()->click();
    setup.dialog()->reservationBox()->selectField(ReservationBox::Field::Minute);
    if (!shoot(main, folder, QStringLiteral("8-reserved-start.png"))) return 1;
    setup.dialog()->close();

    const std::pair<RecordingSetup::Layout, const char*> layouts[] = {
        {RecordingSetup::Layout::Clock, "9-clock.png"},
        {RecordingSetup::Layout::RecognitionName, "10-name.png"},
        {RecordingSetup::Layout::RecordMode, "11-record-mode.png"},
        {RecordingSetup::Layout::Interval, "12-interval.png"},
        {RecordingSetup::Layout::Alarm, "13-alarm.png"},
    };
    for (const auto& [layout, name] : layouts) {
        pause(100);
        setup.open(layout);
        if (!waitFor(dialogShown)) return fail("a settings layout was not shown");
        if (!shoot(main, folder, QString::fromLatin1(name))) return 1;
        setup.dialog()->close();
    }

    // A real-time measurement every second.
    pause(100);
    panel.realTimeButton()->click();
    RealTimeDisplay& realTime = talix.realTimeDisplay();
    if (!waitFor([&] { return realTime.startDialog() != nullptr && realTime.startDialog()->isVisible(); }))
        return fail("no real-time start dialog");
    realTime.startDialog()->intervalList()->setCurrentIndex(
        realTime.startDialog()->intervalList()->findData(1));
    realTime.startDialog()->startButton()->click();
    if (!waitFor([&] {
            return realTime.window() != nullptr && realTime.window()->baseData() != nullptr &&
                   realTime.window()->baseData()->size() >= 8;
        }))
        return fail("no real-time samples");
    realTime.window()->tabBar()->setCurrentIndex(DataWindow::kGraphTab);
    if (!shoot(main, folder, QStringLiteral("14-real-time.png"))) return 1;
    DataWindow* measured = realTime.window();
    talix.realTime().realEnd();
    measured->baseData()->saved = true; // closes without the save question
    measured->parentWidget()->close();
    if (!waitFor(idle)) return fail("the real-time measurement did not end");

    // A new recording: name ENG2, loop, every 10 seconds.
    pause(100);
    panel.recordingButton(0)->click();
    if (!waitFor([&] { return setup.usageQuestion() != nullptr && setup.usageQuestion()->isVisible(); }))
        return fail("no usage-mode question");
    setup.usageQuestion()->okButton()->click();
    if (!waitFor(dialogShown)) return fail("no recording settings dialog");
    RecordingSettingsDialog& dialog = *setup.dialog();
    dialog.nameText()->setText(QStringLiteral("ENG2"));
    emit dialog.nameText()->textEdited(dialog.nameText()->text());
    dialog.loopChoice()->click();
    dialog.secondsChoice()->click();
    const int tenSeconds = dialog.intervalList()->findData(10);
    dialog.intervalList()->setCurrentIndex(tenSeconds);
    emit dialog.intervalList()->activated(tenSeconds);
    dialog.okButton()->click();
    if (!waitFor([&] {
            return status.currentStatus() &&
                   status.currentStatus()->operationState == OperationState::Recording && idle();
        }))
        return fail("the recording did not start");
    closeMessageBoxes();
    if (!shoot(main, folder, QStringLiteral("15-recording.png"))) return 1;

    // A file that cannot be opened: its message box is modal, shot and closed from a timer.
    const QString bad = folder.filePath(QStringLiteral("no-heading.csv"));
    QFile badFile(bad);
    if (!badFile.open(QIODevice::WriteOnly)) return fail("cannot write the bad file");
    badFile.write("a,b\r\n1,2\r\n");
    badFile.close();
    bool openShot = false;
    QTimer::singleShot(800, &main, [&] {
        openShot = shoot(main, folder, QStringLiteral("16-open-failure.png"));
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    main.openDataFiles({bad});
    QFile::remove(bad);
    if (!openShot) return 1;

    // The message a job shows when the serial port fails under it.
    talix.ui().showMessage(CommandChannel::portErrorReply());
    if (!shoot(main, folder, QStringLiteral("17-port-failure.png"))) return 1;
    closeMessageBoxes();

    // A start reserved about three quarters of an hour ahead: the panel names its whole date.
    const auto reserveAndShoot = [&](const QString& name) {
        setup.open(RecordingSetup::Layout::RecordStart);
        if (waitFor([&] { return setup.usageQuestion() != nullptr && setup.usageQuestion()->isVisible(); }))
            setup.usageQuestion()->okButton()->click();
        if (!waitFor(dialogShown)) return false;
        setup.dialog()->reserveSwitch()->click();
        for (int step = 0; step < 3; ++step)
            setup.dialog()->reservationBox()->stepUp(); // the proposed minute, a few minutes on
        setup.dialog()->okButton()->click();
        if (!waitFor([&] {
                return status.currentStatus() &&
                       status.currentStatus()->reservationState == ReservationState::Registered && idle();
            }))
            return false;
        closeMessageBoxes();
        main.showOperationPanel();
        return shoot(main, folder, name);
    };
    if (*wording == Wording::English) return reserveAndShoot(QStringLiteral("33-reserved.png")) ? 0 : 1;
    // The English wording, taken by the open windows.
    applyInterfaceWording(Wording::English);
    const auto bringForward = [](DataWindow& window) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget())) {
            sub->mdiArea()->setActiveSubWindow(sub);
            sub->raise();
        }
    };
    main.showOperationPanel();
    pause(300);
    if (!shoot(main, folder, QStringLiteral("24-en-main-window.png"))) return 1;
    const std::pair<int, const char*> pages[] = {
        {DataWindow::kGraphTab, "25-en-data-graph.png"},
        {DataWindow::kListTab, "26-en-data-list.png"},
        {DataWindow::kOperatingTimeTab, "27-en-data-operating-time.png"},
    };
    for (const auto& [tab, name] : pages) {
        if (tab >= form->tabBar()->count()) continue;
        bringForward(*form);
        form->tabBar()->setCurrentIndex(tab);
        pause(200);
        if (!shoot(main, folder, QString::fromLatin1(name))) return 1;
    }
    setup.open(RecordingSetup::Layout::RecordStart);
    if (waitFor([&] { return setup.usageQuestion() != nullptr && setup.usageQuestion()->isVisible(); }))
        setup.usageQuestion()->okButton()->click();
    if (!waitFor(dialogShown)) return fail("no recording settings dialog in English");
    if (!shoot(main, folder, QStringLiteral("28-en-record-start.png"))) return 1;
    setup.dialog()->close();
    pause(100);
    const std::tuple<int, const char*, const char*> englishPrintouts[] = {
        {DataWindow::kOperatingTimeTab, "29-en-print-operating-time.png", "30-en-operating-time-page1.png"},
        {DataWindow::kListTab, "31-en-print-list.png", "32-en-list-page1.png"},
    };
    for (const auto& [tab, shot, page] : englishPrintouts) {
        if (tab >= form->tabBar()->count()) continue;
        bringForward(*form);
        if (!printTab(main, *form, tab, folder, QString::fromLatin1(shot), QString::fromLatin1(page)))
            return fail("an English printout to a PDF file failed");
    }
    applyInterfaceWording(Wording::Japanese);
    return reserveAndShoot(QStringLiteral("33-reserved.png")) ? 0 : 1;
}
