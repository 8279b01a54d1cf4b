/*
 * Builds the running application: a device stack chosen from the start options or from a given
 * adapter factory, then the measurement, main window, operation panel, job reactions, recording
 * setup and real-time display, all wired together with signals. Both constructors make the device
 * stack before calling build(), because build() takes its status, jobs, clock and channel. show()
 * must come after construction; it also tells each settings file that was set aside. The
 * destructor stops the adapter watch and empties the busy-pointer handler, which captures this,
 * before it ends the real-time measurement.
 */
#include "ui/main_window/talix_application.h"

#include "app/application_status.h"
#include "app/job_reactions.h"
#include "core/app_settings.h"
#include "core/settings_store.h"
#include "core/texts.h"
#include "device/command_channel.h"
#include "realtime/real_time_measurement.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/operation_panel.h"
#include "ui/main_window/real_time_display.h"
#include "ui/main_window/recording_setup.h"
#include "ui/main_window/single_instance.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextStream>
#include <QTimer>
#include <QTranslator>

namespace talix {

TalixApplication::TalixApplication(const StartOptions& options) {
    DeviceStack::Options devices;
    // --demo wins over a port; with neither, the choice is left at its default kind.
    if (options.demo) {
        devices.choice.kind = AdapterChoice::Kind::Demo;
    } else if (!options.port.isEmpty()) {
        devices.choice.kind = AdapterChoice::Kind::Port;
        devices.choice.portPath = options.port;
        devices.choice.portFollowsPath = true;
    }
    m_devices = std::make_unique<DeviceStack>(devices, m_ui);
    // A stack that is not ready is only reported on stderr; the windows are still built.
    if (!m_devices->isReady()) QTextStream(stderr) << "The demo logger could not open a pseudo-terminal.\n";
    build();
}

TalixApplication::TalixApplication(const AdapterFactory& adapters) {
    m_devices = std::make_unique<DeviceStack>(adapters, m_ui);
    build();
}

TalixApplication::~TalixApplication() {
    m_devices->stopAdapterWatch();
    m_devices->channel().setBusyPointerHandler({});
    if (m_realTime) m_realTime->realEnd();
    // Pops a wait cursor a transaction left pushed; when none is pushed, setBusyPointer returns at
    // once.
    setBusyPointer(false);
}

void TalixApplication::build() {
    ApplicationStatus& app = m_devices->status();
    // Made first: the main window and the panel are given pointers to it.
    m_realTime = m_devices->newMeasurement();
    m_main = std::make_unique<MainWindow>(app);
    m_main->setRealTimeControl(m_realTime.get());
    m_panel = new OperationPanel(app, m_ui);
    m_panel->setRealTimeControl(m_realTime.get());
    m_ui.attach(m_main.get(), m_panel);
    // The pointer is not kept here; the main window is passed as its last argument.
    new JobReactions(m_devices->jobs(), m_ui, m_ui, m_main.get());
    QObject::connect(&app, &ApplicationStatus::statusDisplayRequested, m_panel,
                     &OperationPanel::updateStatusDisplay);
    m_recordingSetup = new RecordingSetup(app, m_ui, m_devices->clock(), m_main.get());
    QObject::connect(m_panel, &OperationPanel::recordingSettingsRequested, m_recordingSetup,
                     &RecordingSetup::open);
    // The lambda captures this, so the destructor replaces it with an empty handler first.
    m_devices->channel().setBusyPointerHandler([this](bool busy) { setBusyPointer(busy); });
    m_realTimeDisplay = new RealTimeDisplay(*m_realTime, app, *m_main, m_ui);
    QObject::connect(m_panel, &OperationPanel::realStartRequested, m_realTimeDisplay,
                     &RealTimeDisplay::openStartDialog);
    QObject::connect(m_realTime.get(), &RealTimeMeasurement::statusChanged, m_panel,
                     &OperationPanel::updateStatusDisplay);
    // Settings are saved from everywhere, closing windows too: a failure is told
    // from the window bookkeeping's next tick, never from inside the save.
    QObject::connect(m_main->windowWatch(), &QTimer::timeout, m_main.get(),
                     [this] { tellUnsavedSettingsOnce(); });
    // The adapter watch runs while the main window is open.
    QObject::connect(m_main.get(), &MainWindow::applicationEndRequested, m_devices.get(),
                     &DeviceStack::stopAdapterWatch);
    // Started only once every connection above exists.
    m_devices->startAdapterWatch();
}

void TalixApplication::tellUnsavedSettingsOnce() {
    const std::optional<QString> unsaved = takeUnsavedSettingsFile();
    // The pending file is taken on every tick, also after the message was shown; only the first
    // one found becomes a message.
    if (!unsaved || m_unsavedSettingsTold) return;
    m_unsavedSettingsTold = true;
    m_ui.showMessage(Texts::settingsNotSaved() + QLatin1Char('\n') + *unsaved);
}

void TalixApplication::tellSingleInstanceLockMissing(const QString& lockPath) {
    m_ui.showMessage(Texts::singleInstanceLockNotMade() + QLatin1Char('\n') + lockPath);
}

// The busy pointer of a transaction that takes longer than a second.
void TalixApplication::setBusyPointer(bool busy) {
    // Setting the same state twice does nothing, so each setOverrideCursor is matched by one
    // restoreOverrideCursor; Qt stacks override cursors.
    if (busy == m_busyPointer) return;
    m_busyPointer = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void TalixApplication::show() {
    m_main->show();
    // The panel is handed over only after the main window is shown, then made visible and filled
    // with the current status.
    m_main->setOperationPanel(m_panel);
    m_main->showOperationPanel();
    m_panel->updateStatusDisplay();
    m_realTimeDisplay->offerLeftOverMeasurements();
    // A damaged settings file was set aside while the windows were made: say so once.
    for (const SetAsideSettingsFile& file : takeSetAsideSettingsFiles()) {
        QString text = Texts::settingsFileDamaged() + QLatin1Char('\n') + file.path;
        // keptAs is empty when no copy was kept; then only the path is told.
        if (!file.keptAs.isEmpty())
            text += QLatin1Char('\n') + Texts::damagedFileKeptAs() + QLatin1Char('\n') + file.keptAs;
        m_ui.showMessage(text);
    }
}

} // namespace talix
