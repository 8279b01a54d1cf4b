#pragma once
// The command lines of the talix-cli commands. Each parse takes the words after
// the command name; it gives none when the command must not run, with `stop` set
// to what to end with: success after printing the help (--help), or a usage
// failure with its reason.
#include "archive/archive_location.h"
#include "cli/cli_result.h"
#include "cli/device_session.h"

#include <QCommandLineParser>
#include <QStringList>

#include <optional>

namespace talix {

struct CliContext;

struct StatusOptions {
    AdapterChoice device;
};

struct DownloadOptions {
    AdapterChoice device;
    QString output;
    std::optional<ArchiveLocation> archive; // --archive: the archive to file the data file into
};

struct RealtimeOptions {
    AdapterChoice device;
    QString intervalText; // an entry of the interval choice list: "10秒", "1分"
    int count = 0;
    QString output;
};

enum class OutputFormat { Text, Csv, Json };

struct HoursOptions {
    QString file;
    std::optional<double> threshold;
    OutputFormat format = OutputFormat::Text;
};

std::optional<StatusOptions> parseStatusOptions(const QStringList& words, CliContext& context,
                                                CliResult& stop);
std::optional<DownloadOptions> parseDownloadOptions(const QStringList& words, CliContext& context,
                                                    CliResult& stop);
std::optional<RealtimeOptions> parseRealtimeOptions(const QStringList& words, CliContext& context,
                                                    CliResult& stop);
// --format text|csv|json; text when it is not given.
std::optional<OutputFormat> readOutputFormat(const QCommandLineParser& parser,
                                             const QCommandLineOption& format, CliResult& stop);
std::optional<HoursOptions> parseHoursOptions(const QStringList& words, CliContext& context, CliResult& stop);

// "10s" -> "10秒", "1m" -> "1分" when the application offers that interval (for a
// model whose shortest interval is minimumSeconds); none otherwise.
std::optional<QString> intervalChoiceOfOption(const QString& option, int minimumSeconds = 1);

} // namespace talix
