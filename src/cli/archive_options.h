#pragma once
// The command lines of `talix-cli archive ACTION`: which archive (--archive
// PATH or a postgresql:// URL, else the local SQLite archive) and each action's
// own words and options.
#include "archive/archive_location.h"
#include "cli/cli_options.h"
#include "cli/cli_result.h"

#include <QDate>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace talix {

struct CliContext;

enum class ArchiveAction { Import, List, Export, Machines, Assign, Check };

struct ArchiveOptions {
    ArchiveLocation location = ArchiveLocation::defaultSqlite();
    QStringList paths;                        // import: data files and folders
    QString machine;                          // import, list: --machine; assign: MACHINE
    OutputFormat format = OutputFormat::Text; // list, machines
    std::int64_t id = 0;                      // export
    QString output;                           // export: -o
    QString logger;                           // assign: LOGGER
    QDate from;                               // assign: --from
};

// The action a word names: import, list, export, machines, assign, check.
std::optional<ArchiveAction> archiveActionOf(const QString& word);

// words: the command line after the action's name.
std::optional<ArchiveOptions> parseArchiveOptions(ArchiveAction action, const QStringList& words,
                                                  CliContext& context, CliResult& stop);

// A postgresql:// or postgres:// URL, else the path of a SQLite file.
std::optional<ArchiveLocation> archiveLocationOf(const QString& word, CliResult& stop);

// Takes "--archive [PATH|URL]" (or "--archive=PATH|URL") out of the words: the
// word after it is its value unless it starts with "-"; without one, the local
// SQLite archive. chosen stays empty when the words do not hold it; false, with
// stop, on a bad value.
bool takeOptionalArchive(QStringList& words, std::optional<ArchiveLocation>& chosen, CliResult& stop);

} // namespace talix
