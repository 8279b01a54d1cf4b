/*
 * Parses the simulator's command line into SimOptions, or into a message. Checks run in a fixed
 * order: parse errors, help, positional arguments, --accelerate, then each --fault. The first
 * failure returns its message, and options stays empty.
 */
#include "sim/sim_options.h"

#include "sim/fault_text.h"

#include <QCommandLineParser>

namespace talix::sim {

SimOptionsParse parseSimOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral(
            "Simulated ZR-30V data logger served on a pseudo-terminal.\n"
            "Prints the slave path (the serial port to open) on standard output and runs until killed,\n"
            "or until an unplug fault pulls the simulated adapter out.\n\n") +
        QString::fromStdString(faultTextHelp()));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    const QCommandLineOption demo(
        QStringLiteral("demo"), QStringLiteral("Start with 30 days of an engine's supply voltage recorded."));
    const QCommandLineOption paced(QStringLiteral("paced"),
                                   QStringLiteral("Send replies at 115200 8N1 byte timing."));
    const QCommandLineOption fault(QStringLiteral("fault"),
                                   QStringLiteral("Inject a fault (see the syntax above)."),
                                   QStringLiteral("FAULT"));
    const QCommandLineOption accelerate(QStringLiteral("accelerate"),
                                        QStringLiteral("Run the logger's time N times faster (default 1)."),
                                        QStringLiteral("N"), QStringLiteral("1"));
    // Help is an ordinary option here, so the help text comes back in message and the caller
    // decides how to print it.
    parser.addOptions({help, demo, paced, fault, accelerate});

    SimOptionsParse result;
    // parse() reports an unknown or malformed option through errorText() instead of ending the
    // program.
    if (!parser.parse(arguments)) {
        result.message = parser.errorText();
        return result;
    }
    if (parser.isSet(help)) {
        result.helpRequested = true;
        result.message = parser.helpText();
        return result;
    }
    // Positional arguments are rejected, and only the first is named in the message.
    if (!parser.positionalArguments().isEmpty()) {
        result.message = QStringLiteral("unexpected argument: ") + parser.positionalArguments().first();
        return result;
    }
    SimOptions options;
    options.demo = parser.isSet(demo);
    options.paced = parser.isSet(paced);
    bool ok = false;
    options.accelerate = parser.value(accelerate).toDouble(&ok); // QString::toDouble ignores the locale
    // The negated comparison also rejects NaN. "0", "-2" and "abc" all fail.
    if (!ok || !(options.accelerate > 0.0)) {
        result.message = QStringLiteral("--accelerate needs a number above 0");
        return result;
    }
    // --fault may repeat. Faults are parsed in order, and the first bad one ends parsing with its
    // own error.
    for (const QString& text : parser.values(fault)) {
        std::string error;
        const auto parsed = parseFaultText(text.toStdString(), error);
        if (!parsed) {
            result.message = QString::fromStdString(error);
            return result;
        }
        options.faults.push_back(*parsed);
    }
    // options is set only here, after every check has passed.
    result.options = options;
    return result;
}

} // namespace talix::sim
