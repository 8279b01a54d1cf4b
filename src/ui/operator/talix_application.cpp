/*
 * Wires the program together. The constructors pick an adapter list from the start options (demo
 * logger, fixed serial port or USB adapters) and pass a factory for it to build. build creates the
 * serial link, the application state, the main window and the operation panel in dependency order
 * around the shared port resolver. show puts the windows up, and main sets up Qt, parses the
 * options, allows one running instance and runs the event loop until the main window asks to end.
 */
#include "ui/operator/talix_application.h"

#include "app/application_status.h"
#include "app/demo_adapter_library.h"
#include "core/app_settings.h"
#include "device/fixed_port_adapter_library.h"
#include "device/ftdi_adapter_library.h"
#include "device/qt_serial_link.h"
#include "sim/simulated_adapter.h"
#include "ui/operator/main_window.h"
#include "ui/operator/operation_panel.h"
#include "ui/operator/single_instance.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextStream>
#include <QTranslator>

namespace talix {

TalixApplication::TalixApplication(const StartOptions& options) {
    if (options.demo) {
        sim::SimOptions simOptions;
        simOptions.demo = true;
        // Created before build because the demo factory dereferences it while build runs.
        m_demoLogger = std::make_unique<sim::SimulatedAdapter>(simOptions);
        build([this](PortResolver& resolver) -> std::unique_ptr<AdapterLibrary> {
            // Only the demo's port resolves: the machine's own adapters are left alone.
            resolver.setTtyUsbRule(false);
            return std::make_unique<DemoAdapterLibrary>(*m_demoLogger, resolver);
        });
        // A failed plug-in only prints a message; the application is still built and starts.
        if (!m_demoLogger->plugIn())
            QTextStream(stderr) << "The demo logger could not open a pseudo-terminal.\n";
        return;
    }
    if (!options.port.isEmpty()) {
        // Copied so the factory lambda owns its own path string.
        const QString path = options.port;
        build([path](PortResolver& resolver) -> std::unique_ptr<AdapterLibrary> {
            resolver.setTtyUsbRule(false);
            return std::make_unique<FixedPortAdapterLibrary>(resolver, QStringLiteral("KZT-PORT"),
                                                             QStringLiteral("serial port ") + path, path);
        });
        return;
    }
    // The default list leaves the resolver's rules as they are.
    build([](PortResolver&) -> std::unique_ptr<AdapterLibrary> {
        return std::make_unique<FtdiAdapterLibrary>();
    });
}

TalixApplication::TalixApplication(const AdapterFactory& adapters) {
    build(adapters);
}

TalixApplication::~TalixApplication() = default;

void TalixApplication::build(const AdapterFactory& adapters) {
    // The factory runs here, once, before anything that needs the adapter list or the resolver's
    // rules.
    m_adapters = adapters(m_resolver);
    m_link = std::make_unique<QtSerialLink>(m_resolver);
    // Clears the adapter record, creates the command channel, starts disconnected
    // with an empty work status.
    m_app = std::make_unique<ApplicationStatus>(*m_adapters, *m_link, m_clock, m_ui);
    m_main = std::make_unique<MainWindow>(*m_app);
    m_panel = new OperationPanel(*m_app, m_ui);
    m_ui.attach(m_main.get(), m_panel);
    // A status display request from the application state redraws the panel.
    QObject::connect(m_app.get(), &ApplicationStatus::statusDisplayRequested, m_panel,
                     &OperationPanel::updateStatusDisplay);
}

void TalixApplication::show() {
    m_main->show();
    // The panel is attached after the main window is shown, then shown and drawn once in its
    // starting state.
    m_main->setOperationPanel(m_panel);
    m_main->showOperationPanel();
    m_panel->updateStatusDisplay();
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(appName());
    QApplication::setApplicationVersion(appVersionText());
    // The toolkit's own texts (Yes / No buttons, file dialogs) in Japanese, like
    // the rest of the interface, when the translation is installed.
    QTranslator toolkitTexts;
    // If the translation is not found, the toolkit keeps its built-in texts; the translator lives
    // on the stack until main returns.
    if (toolkitTexts.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&toolkitTexts);
    const StartOptionsParse parse = parseStartOptions(QApplication::arguments());
    if (!parse.options) {
        // Help or version output goes to stdout without an added newline and exits 0; a bad option
        // goes to stderr with a newline and exits 2.
        QTextStream(parse.exitNormally ? stdout : stderr)
            << parse.message << (parse.exitNormally ? "" : "\n");
        return parse.exitNormally ? 0 : 2;
    }
    // A second start ends at once, silently.
    SingleInstance instance;
    // instance holds the lock for the rest of main, so the lock lasts as long as the event loop.
    if (!instance.tryAcquire()) return 0;
    TalixApplication talix(*parse.options);
    // Queued, so quit runs only after the slot that emitted the end request has returned.
    QObject::connect(&talix.mainWindow(), &MainWindow::applicationEndRequested, &application,
                     &QApplication::quit, Qt::QueuedConnection);
    talix.show();
    return QApplication::exec();
}

} // namespace talix
