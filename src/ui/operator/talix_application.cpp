#include "ui/operator/talix_application.h"

#include "app/application_status.h"
#include "app/demo_adapter_library.h"
#include "core/app_settings.h"
#include "device/fixed_port_adapter_library.h"
#include "device/ftdi_adapter_library.h"
#include "device/qt_serial_link.h"
#include "sim/simulated_adapter.h"
#include "ui/operator/main_form.h"
#include "ui/operator/single_instance.h"
#include "ui/operator/talix_base_form.h"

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
        demo_logger_ = std::make_unique<sim::SimulatedAdapter>(simOptions);
        Build([this](PortResolver& resolver) -> std::unique_ptr<AdapterLibrary> {
            // Only the demo's port resolves: the machine's own adapters are left alone.
            resolver.SetTtyUsbRule(false);
            return std::make_unique<DemoAdapterLibrary>(*demo_logger_, resolver);
        });
        if (!demo_logger_->plugIn())
            QTextStream(stderr) << "The demo logger could not open a pseudo-terminal.\n";
        return;
    }
    if (!options.port.isEmpty()) {
        const QString path = options.port;
        Build([path](PortResolver& resolver) -> std::unique_ptr<AdapterLibrary> {
            resolver.SetTtyUsbRule(false);
            return std::make_unique<FixedPortAdapterLibrary>(resolver, QStringLiteral("KZT-PORT"),
                                                             QStringLiteral("serial port ") + path, path);
        });
        return;
    }
    Build([](PortResolver&) -> std::unique_ptr<AdapterLibrary> {
        return std::make_unique<FtdiAdapterLibrary>();
    });
}

TalixApplication::TalixApplication(const AdapterFactory& adapters) {
    Build(adapters);
}

TalixApplication::~TalixApplication() = default;

void TalixApplication::Build(const AdapterFactory& adapters) {
    adapters_ = adapters(resolver_);
    link_ = std::make_unique<QtSerialLink>(resolver_);
    // Clears the adapter record, creates the command channel, starts disconnected
    // with an empty work status.
    app_ = std::make_unique<ApplicationStatus>(*adapters_, *link_, clock_, ui_);
    main_ = std::make_unique<MainForm>(*app_);
    panel_ = new TALIXBaseForm(*app_, ui_);
    ui_.Attach(main_.get(), panel_);
    QObject::connect(app_.get(), &ApplicationStatus::UpdateTALIXInfomationRequested, panel_,
                     &TALIXBaseForm::UpdateTALIXInfomation);
}

void TalixApplication::Show() {
    main_->show();
    main_->SetOperationPanel(panel_);
    main_->ShowOperationPanel();
    panel_->UpdateTALIXInfomation();
}

int Main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(AppName());
    QApplication::setApplicationVersion(AppVersionText());
    // The toolkit's own texts (Yes / No buttons, file dialogs) in Japanese, like
    // the rest of the interface, when the translation is installed.
    QTranslator toolkitTexts;
    if (toolkitTexts.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&toolkitTexts);
    const StartOptionsParse parse = ParseStartOptions(QApplication::arguments());
    if (!parse.options) {
        QTextStream(parse.exitNormally ? stdout : stderr)
            << parse.message << (parse.exitNormally ? "" : "\n");
        return parse.exitNormally ? 0 : 2;
    }
    // A second start ends at once, silently.
    SingleInstance instance;
    if (!instance.TryAcquire()) return 0;
    TalixApplication talix(*parse.options);
    QObject::connect(&talix.MainWindow(), &MainForm::ApplicationEndRequested, &application,
                     &QApplication::quit, Qt::QueuedConnection);
    talix.Show();
    return QApplication::exec();
}

} // namespace talix
