#pragma once
// The running application: the adapter list chosen by the command line, the
// serial link, the application state with its command channel, the device
// layer's user interface, the main window and the operation panel. Start-up
// creates them in this order and shows the windows; nothing is sent to a
// logger until the detection tick finds its adapter.
#include "device/port_resolver.h"
#include "device/qt_device_clock.h"
#include "ui/operator/main_window_device_ui.h"
#include "ui/operator/start_options.h"

#include <functional>
#include <memory>

namespace talix {

namespace sim {
class SimulatedAdapter;
}

class AdapterLibrary;
class ApplicationStatus;
class MainForm;
class QtSerialLink;
class TALIXBaseForm;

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
    void Show();

    MainForm& MainWindow() { return *main_; }
    TALIXBaseForm& Panel() { return *panel_; }
    ApplicationStatus& Status() { return *app_; }
    MainWindowDeviceUi& Ui() { return ui_; }
    PortResolver& Resolver() { return resolver_; }
    // The demo logger of --demo; none otherwise.
    sim::SimulatedAdapter* DemoLogger() { return demo_logger_.get(); }

private:
    void Build(const AdapterFactory& adapters);

    std::unique_ptr<sim::SimulatedAdapter> demo_logger_;
    PortResolver resolver_;
    std::unique_ptr<QtSerialLink> link_;
    QtDeviceClock clock_;
    MainWindowDeviceUi ui_;
    std::unique_ptr<AdapterLibrary> adapters_;
    std::unique_ptr<ApplicationStatus> app_;
    std::unique_ptr<MainForm> main_;
    TALIXBaseForm* panel_ = nullptr; // a child window of the main window
};

// The start-up of the program: options, one instance per user, the application.
// Returns the exit code.
int Main(int argc, char** argv);

} // namespace talix
