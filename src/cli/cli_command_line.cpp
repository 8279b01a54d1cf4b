/*
 * Runs one command line of the program. The wording option is taken out of the words wherever it
 * stands, then the first remaining word picks the general help, the version, a command from the
 * table, the fallback, or an unknown-command failure. Every path except the fallback ends in
 * report, which writes a failed result's reason as one line on standard error, flushes both
 * streams and returns the result's exit code.
 */
#include "cli/cli_command_line.h"

#include "cli/cli_context.h"
#include "cli/cli_help.h"
#include "core/app_settings.h"
#include "core/texts.h"

#include <optional>

namespace talix {

namespace {

// A failed result with an empty reason prints nothing, but its code is still returned. command is
// empty for failures found before a command is chosen, so those lines read "talix-cli: reason".
int report(const CliResult& result, const QString& command, CliContext& context) {
    if (!result.ok() && !result.reason.isEmpty()) {
        // One line, whatever the reason's texts hold.
        QString reason = result.reason;
        // "\r\n" is replaced before a lone '\n', so a Windows line break becomes one space rather
        // than two.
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
    // i moves on only past words that are not --lang, because removing words shifts the next word
    // into place at i. Each --lang value is checked as it is found, so with several valid ones the
    // last one wins.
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
            // 7 is the length of "--lang=".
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

int runCliCommandLine(const QStringList& arguments, CliContext& context, std::span<const CliCommand> commands,
                      const std::function<int()>& other) {
    // mid(1) drops the program name.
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
    for (const CliCommand& command : commands) {
        // The match is exact and case-sensitive, and it uses only the first word; the first table
        // entry with that name runs.
        if (first == QLatin1String(command.name))
            return report(command.run(words.mid(1), context), first, context);
    }
    // The fallback gets no words, and its status is returned as it is: nothing is printed or
    // flushed here for it.
    if (other) return other();
    return report(CliResult::failure(kExitUsage, QStringLiteral("unknown command \"") + first +
                                                     QStringLiteral("\" (talix-cli --help)")),
                  {}, context);
}

} // namespace talix
