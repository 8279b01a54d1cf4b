#pragma once
// The running application: the adapter list chosen by the command line, the
// serial link, the application state with its command channel, the device
// layer's user interface, the main window and the operation panel. Start-up
// creates them in this order and shows the windows; nothing is sent to a
// logger until the detection tick finds its adapter.
#include "device/port_resolver.h"
#include "device/qt_device_clock.h"
#include "ui/main_window/main_window_device_ui.h"
#include "ui/main_window/start_options.h"

#include <functional>
#include <memory>

namespace talix {

namespace sim {
class SimulatedAdapter;
}

class AdapterLibrary;
class ApplicationStatus;
class MainWindow;
class QtSerialLink;
class OperationPanel;
class RealTimeDisplay;
class RealTimeMeasurement;
class RecordingSetup;

class TalixApplication {
public:
    using AdapterFactory = std::function<std::unique_ptr<AdapterLibrary>(PortResolver&)>;

    // The application for the command line: the machine's USB adapters, the
    // built-in demo logger (plugged in at once) or an explicit serial port.
    explicit TalixApplication(const StartOptions& options);
    // The application on a given adapter list (tests: simulated loggers).
    explicit TalixApplication(const AdapterFactory& adapters);
    ~TalixApplication();
    TalixApplication(const TalixApplication&) = delete;
    TalixApplication& operator=(const TalixApplication&) = delete;

    // Shows the main window, then the operation panel, in its state without a logger.
    void show();
    // Says in a window that the single-instance lock (lockPath) could not be
    // made, so a second start will not be refused.
    void tellSingleInstanceLockMissing(const QString& lockPath);

    MainWindow& mainWindow() { return *m_main; }
    OperationPanel& panel() { return *m_panel; }
    ApplicationStatus& status() { return *m_app; }
    MainWindowDeviceUi& ui() { return m_ui; }
    PortResolver& resolver() { return m_resolver; }
    RecordingSetup& recordingSetup() { return *m_recordingSetup; }
    RealTimeMeasurement& realTime() { return *m_realTime; }
    RealTimeDisplay& realTimeDisplay() { return *m_realTimeDisplay; }
    // The demo logger of --demo; none otherwise.
    sim::SimulatedAdapter* demoLogger() { return m_demoLogger.get(); }

private:
    void build(const AdapterFactory& adapters);
    void setBusyPointer(bool busy);
    // A setting that could not be saved, told in a window the first time.
    void tellUnsavedSettingsOnce();

    std::unique_ptr<sim::SimulatedAdapter> m_demoLogger;
    PortResolver m_resolver;
    std::unique_ptr<QtSerialLink> m_link;
    QtDeviceClock m_clock;
    MainWindowDeviceUi m_ui;
    std::unique_ptr<AdapterLibrary> m_adapters;
    std::unique_ptr<ApplicationStatus> m_app;
    std::unique_ptr<RealTimeMeasurement> m_realTime; // the one measurement of the run
    std::unique_ptr<MainWindow> m_main;
    OperationPanel* m_panel = nullptr;            // a child window of the main window
    RecordingSetup* m_recordingSetup = nullptr;   // owned by the main window
    RealTimeDisplay* m_realTimeDisplay = nullptr; // owned by the main window
    bool m_busyPointer = false;
    bool m_unsavedSettingsTold = false; // once a run: every later save would fail alike
};

} // namespace talix
