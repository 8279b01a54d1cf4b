#pragma once
// The running application: the device stack of the adapters chosen by the
// command line, the device layer's user interface, the real-time measurement,
// the main window, the operation panel and their reactions to the logger jobs.
// Start-up creates them in this order and shows the windows; nothing is sent to
// a logger until the adapter watch finds its adapter.
#include "app/device_stack.h"
#include "ui/main_window/main_window_device_ui.h"
#include "ui/main_window/start_options.h"

#include <functional>
#include <memory>

namespace talix {

class ApplicationStatus;
class MainWindow;
class OperationPanel;
class RealTimeDisplay;
class RealTimeMeasurement;
class RecordingSetup;

class TalixApplication {
public:
    using AdapterFactory = DeviceStack::AdapterFactory;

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
    ApplicationStatus& status() { return m_devices->status(); }
    DeviceStack& devices() { return *m_devices; }
    MainWindowDeviceUi& ui() { return m_ui; }
    PortResolver& resolver() { return m_devices->resolver(); }
    RecordingSetup& recordingSetup() { return *m_recordingSetup; }
    RealTimeMeasurement& realTime() { return *m_realTime; }
    RealTimeDisplay& realTimeDisplay() { return *m_realTimeDisplay; }
    // The demo logger of --demo; none otherwise.
    sim::SimulatedAdapter* demoLogger() { return m_devices->ownDemoLogger(); }

private:
    void build();
    void setBusyPointer(bool busy);
    // A setting that could not be saved, told in a window the first time.
    void tellUnsavedSettingsOnce();

    MainWindowDeviceUi m_ui;
    std::unique_ptr<DeviceStack> m_devices;
    std::unique_ptr<RealTimeMeasurement> m_realTime; // the one measurement of the run
    std::unique_ptr<MainWindow> m_main;
    OperationPanel* m_panel = nullptr;            // a child window of the main window
    RecordingSetup* m_recordingSetup = nullptr;   // owned by the main window
    RealTimeDisplay* m_realTimeDisplay = nullptr; // owned by the main window
    bool m_busyPointer = false;
    bool m_unsavedSettingsTold = false; // once a run: every later save would fail alike
};

} // namespace talix
