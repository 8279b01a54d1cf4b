/*
 * Turns the program's arguments into StartOptions through QCommandLineParser. Either options are
 * filled, or only a message is set: exitNormally marks help and version text, and its absence
 * marks an error.
 */
#include "ui/main_window/start_options.h"

#include "core/app_settings.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace talix {

StartOptionsParse parseStartOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(appTitle());
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption demo(
        QStringLiteral("demo"),
        QStringLiteral("Attach the built-in demo logger (a ZR-30V recording on an engine)."));
    const QCommandLineOption port(QStringLiteral("port"),
                                  QStringLiteral("Talk to a logger on the serial device PATH instead of "
                                                 "watching the USB adapters."),
                                  QStringLiteral("PATH"));
    parser.addOption(demo);
    parser.addOption(port);
    parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Data files (.csv) to open."),
                                 QStringLiteral("[FILE.csv...]"));

    StartOptionsParse result;
    // A parse failure, such as an unknown option or --port with no value, returns the parser's
    // error text with no options and exitNormally false.
    if (!parser.parse(arguments)) {
        result.message = parser.errorText();
        return result;
    }
    // Help is checked before the version, so with both given only the help text is returned.
    if (parser.isSet(help)) {
        result.message = parser.helpText();
        result.exitNormally = true;
        return result;
    }
    if (parser.isSet(version)) {
        result.message = appTitle() + QLatin1Char('\n');
        result.exitNormally = true;
        return result;
    }
    StartOptions options;
    // Relative file names are resolved against the current working directory; "run.csv" becomes
    // that directory's run.csv.
    for (const QString& file : parser.positionalArguments())
        options.files << QFileInfo(file).absoluteFilePath();
    options.demo = parser.isSet(demo);
    if (parser.isSet(port)) {
        // A repeated --port is refused rather than letting one value win.
        if (parser.values(port).size() > 1) {
            result.message = QStringLiteral("--port may be given once.");
            return result;
        }
        options.port = parser.value(port);
        // An explicitly empty value such as --port= is refused as well.
        if (options.port.isEmpty()) {
            result.message = QStringLiteral("--port needs a serial device path.");
            return result;
        }
    }
    // The demo logger and a serial port exclude each other; files may go with either.
    if (options.demo && !options.port.isEmpty()) {
        result.message = QStringLiteral("--demo and --port cannot be used together.");
        return result;
    }
    result.options = options;
    return result;
}

} // namespace talix
