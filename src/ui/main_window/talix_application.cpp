#include "ui/main_window/talix_application.h"

#include "app/adapter_choice.h"
#include "app/application_status.h"
#include "core/app_settings.h"
#include "core/settings_store.h"
#include "core/texts.h"
#include "device/adapter_library.h"
#include "device/command_channel.h"
#include "device/qt_serial_link.h"
#include "realtime/real_time_measurement.h"
#include "sim/simulated_adapter.h"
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
    AdapterChoice choice;
    if (options.demo) {
        choice.kind = AdapterChoice::Kind::Demo;
        sim::SimOptions simOptions;
        simOptions.demo = true;
        m_demoLogger = std::make_unique<sim::SimulatedAdapter>(simOptions);
    } else if (!options.port.isEmpty()) {
        choice.kind = AdapterChoice::Kind::Port;
        choice.portPath = options.port;
        choice.portFollowsPath = true;
    }
    build([this, choice](PortResolver& resolver) {
        return createAdapterLibrary(choice, resolver, m_demoLogger.get());
    });
    if (m_demoLogger && !m_demoLogger->plugIn())
        QTextStream(stderr) << "The demo logger could not open a pseudo-terminal.\n";
}

TalixApplication::TalixApplication(const AdapterFactory& adapters) {
    build(adapters);
}

TalixApplication::~TalixApplication() {
    if (m_app) {
        m_app->channel().setBusyPointerHandler({});
        m_app->setRealTimeHooks(nullptr);
    }
    if (m_realTime) m_realTime->realEnd();
    setBusyPointer(false);
}

void TalixApplication::build(const AdapterFactory& adapters) {
    m_adapters = adapters(m_resolver);
    m_link = std::make_unique<QtSerialLink>(m_resolver);
    // Clears the adapter record, creates the command channel, starts disconnected
    // with an empty work status.
    m_app = std::make_unique<ApplicationStatus>(*m_adapters, *m_link, m_clock, m_ui);
    m_realTime = std::make_unique<RealTimeMeasurement>(m_app->commandSet(), m_app->channel(), m_clock, m_ui);
    m_app->setRealTimeHooks(m_realTime.get());
    m_main = std::make_unique<MainWindow>(*m_app);
    m_main->setRealTimeHooks(m_realTime.get());
    m_panel = new OperationPanel(*m_app, m_ui);
    m_panel->setRealTimeHooks(m_realTime.get());
    m_ui.attach(m_main.get(), m_panel);
    QObject::connect(m_app.get(), &ApplicationStatus::statusDisplayRequested, m_panel,
                     &OperationPanel::updateStatusDisplay);
    m_recordingSetup = new RecordingSetup(*m_app, m_ui, m_clock, m_main.get());
    QObject::connect(m_panel, &OperationPanel::recordingSettingsRequested, m_recordingSetup,
                     &RecordingSetup::open);
    m_app->channel().setBusyPointerHandler([this](bool busy) { setBusyPointer(busy); });
    m_realTimeDisplay = new RealTimeDisplay(*m_realTime, *m_app, *m_main, m_ui);
    QObject::connect(m_panel, &OperationPanel::realStartRequested, m_realTimeDisplay,
                     &RealTimeDisplay::openStartDialog);
    QObject::connect(m_realTime.get(), &RealTimeMeasurement::statusChanged, m_panel,
                     &OperationPanel::updateStatusDisplay);
    // Settings are saved from everywhere, closing windows too: a failure is told
    // from the window bookkeeping's next tick, never from inside the save.
    QObject::connect(m_main->windowWatch(), &QTimer::timeout, m_main.get(),
                     [this] { tellUnsavedSettingsOnce(); });
}

void TalixApplication::tellUnsavedSettingsOnce() {
    const std::optional<QString> unsaved = takeUnsavedSettingsFile();
    if (!unsaved || m_unsavedSettingsTold) return;
    m_unsavedSettingsTold = true;
    m_ui.showMessage(Texts::settingsNotSaved() + QLatin1Char('\n') + *unsaved);
}

void TalixApplication::tellSingleInstanceLockMissing(const QString& lockPath) {
    m_ui.showMessage(Texts::singleInstanceLockNotMade() + QLatin1Char('\n') + lockPath);
}

// The busy pointer of a transaction that takes longer than a second.
void TalixApplication::setBusyPointer(bool busy) {
    if (busy == m_busyPointer) return;
    m_busyPointer = busy;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void TalixApplication::show() {
    m_main->show();
    m_main->setOperationPanel(m_panel);
    m_main->showOperationPanel();
    m_panel->updateStatusDisplay();
    m_realTimeDisplay->offerLeftOverMeasurements();
    // A damaged settings file was set aside while the windows were made: say so once.
    for (const SetAsideSettingsFile& file : takeSetAsideSettingsFiles()) {
        QString text = Texts::settingsFileDamaged() + QLatin1Char('\n') + file.path;
        if (!file.keptAs.isEmpty())
            text += QLatin1Char('\n') + Texts::damagedFileKeptAs() + QLatin1Char('\n') + file.keptAs;
        m_ui.showMessage(text);
    }
}

} // namespace talix
