#include "cli/talix_cli.h"

#include "cli/cli_context.h"
#include "cli/cli_help.h"
#include "cli/cli_result.h"
#include "cli/download_command.h"
#include "cli/hours_command.h"
#include "cli/realtime_command.h"
#include "cli/report_command.h"
#include "cli/setup_command.h"
#include "cli/status_command.h"
#include "core/app_settings.h"

#include <functional>
#include <utility>

namespace talix {

namespace {

const std::pair<const char*, CliResult (*)(const QStringList&, CliContext&)> kCommands[] = {
    {"status", runStatusCommand},
    {"download", runDownloadCommand},
    {"realtime", runRealtimeCommand},
    {"start", runSetup<SetupCommand::Start>},
    {"cancel-reservation", runSetup<SetupCommand::CancelReservation>},
    {"set-clock", runSetup<SetupCommand::SetClock>},
    {"set-name", runSetup<SetupCommand::SetName>},
    {"set-mode", runSetup<SetupCommand::SetMode>},
    {"set-interval", runSetup<SetupCommand::SetInterval>},
    {"hours", runHoursCommand},
    {"report", runReportCommand},
};

int report(const CliResult& result, const QString& command, CliContext& context) {
    if (!result.ok() && !result.reason.isEmpty()) {
        // One line, whatever the reason's texts hold.
        QString reason = result.reason;
        reason.replace(QLatin1String("\r\n"), QLatin1String(" "))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
        context.err << QStringLiteral("talix-cli")
                    << (command.isEmpty() ? QString() : QLatin1Char(' ') + command) << QStringLiteral(": ")
                    << reason << '\n';
    }
    context.out.flush();
    context.err.flush();
    return result.code;
}

// Takes "--lang ja|en" (or "--lang=ja|en") out of the words, wherever it stands, and sets
// the wording it names, or the environment's without one.
bool applyWording(QStringList& words, CliResult& stop) {
    std::optional<Wording> chosen;
    for (qsizetype i = 0; i < words.size();) {
        QString value;
        if (words[i] == QLatin1String("--lang")) {
            if (i + 1 >= words.size()) {
                stop = CliResult::failure(kExitUsage, QStringLiteral("--lang needs ja or en"));
                return false;
            }
            value = words[i + 1];
            words.remove(i, 2);
        } else if (words[i].startsWith(QLatin1String("--lang="))) {
            value = words[i].mid(7);
            words.remove(i);
        } else {
            ++i;
            continue;
        }
        chosen = wordingFromCode(value);
        if (!chosen) {
            stop = CliResult::failure(kExitUsage, QStringLiteral("--lang ") + value +
                                                      QStringLiteral(": the wording is ja or en"));
            return false;
        }
    }
    Texts::setWording(chosen.value_or(environmentWording()));
    return true;
}

} // namespace

int runTalixCli(const QStringList& arguments, CliContext& context) {
    QStringList words = arguments.mid(1);
    CliResult stop = CliResult::success();
    if (!applyWording(words, stop)) return report(stop, {}, context);
    if (words.isEmpty())
        return report(
            CliResult::failure(kExitUsage, QStringLiteral("a command is required (talix-cli --help)")), {},
            context);
    const QString& first = words.constFirst();
    if (first == QLatin1String("--help") || first == QLatin1String("-h") || first == QLatin1String("help")) {
        context.out << cliGeneralHelp();
        return report(CliResult::success(), {}, context);
    }
    if (first == QLatin1String("--version")) {
        context.out << QStringLiteral("talix-cli (") << appTitle() << QStringLiteral(")\n");
        return report(CliResult::success(), {}, context);
    }
    for (const auto& [name, run] : kCommands) {
        if (first == QLatin1String(name)) return report(run(words.mid(1), context), first, context);
    }
    return report(CliResult::failure(kExitUsage, QStringLiteral("unknown command \"") + first +
                                                     QStringLiteral("\" (talix-cli --help)")),
                  {}, context);
}

} // namespace talix
