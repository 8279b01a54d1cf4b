/*
 * Carries out `talix-cli archive` actions. runArchiveCommand handles --help, picks the action from
 * the first word, parses the rest into ArchiveOptions, opens the archive and hands it to one run*
 * function per action. Each run* function turns an archive failure into kExitArchiveFailure, while
 * unreadable or unwritable files get kExitFileFailure. Import files each named file, or each
 * folder's *.csv, through fileDataFileAt; with --machine it also assigns the download's logger to
 * that machine from the download's first day. The other actions read or change the archive and
 * write their text to the context's streams.
 */
#include "cli/archive_command.h"

#include "cli/archive_listing.h"
#include "cli/archive_options.h"
#include "cli/cli_context.h"
#include "cli/cli_help.h"
#include "core/save_file_commit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace talix {

namespace {

CliResult archiveFailure(const QString& reason) {
    return CliResult::failure(kExitArchiveFailure, reason);
}

// The id of the machine of that name; a missing one is added when create is set.
ArchiveResult<std::int64_t> machineIdOf(Archive& archive, const QString& name, bool create) {
    // Scans all machines for an exact, case-sensitive name match; if a name appears twice, the
    // first one machines() returns wins.
    auto machines = archive.machines();
    if (!machines) return ArchiveResult<std::int64_t>::failure(machines.reason());
    for (const ArchivedMachine& machine : machines.value())
        if (machine.name == name) return machine.id;
    if (!create)
        return ArchiveResult<std::int64_t>::failure(
            QStringLiteral("no machine \"%1\" in %2").arg(name, archive.location().describe()));
    // Reached only with create set; the result is the new machine's id or the reason the add
    // failed.
    return archive.addMachine(name);
}

// The files an import names: a file as it is, a folder's *.csv by name.
QStringList importedFiles(const QStringList& paths) {
    QStringList files;
    for (const QString& path : paths) {
        // A path that is not a folder, including one that does not exist, is passed on as a file,
        // so fileDataFileAt reports its read failure later.
        const QFileInfo info(path);
        if (!info.isDir()) {
            files << path;
            continue;
        }
        const QDir folder(path);
        // Takes only readable regular files matching *.csv directly in the folder, sorted by name;
        // subfolders are not searched.
        for (const QString& name :
             folder.entryList({QStringLiteral("*.csv")}, QDir::Files | QDir::Readable, QDir::Name))
            files << folder.filePath(name);
    }
    return files;
}

// Puts the logger of a filed download on the machine from the download's first day.
ArchiveStatus assignFiled(Archive& archive, std::int64_t downloadId, std::int64_t machineId) {
    // Finds the download among all downloads. Its first record's first ten characters are read as
    // yyyy-MM-dd, so a record that does not start that way gives an invalid QDate, which is passed
    // to assign as it is.
    auto downloads = archive.downloads();
    if (!downloads) return ArchiveStatus::failure(downloads.reason());
    for (const ArchivedDownload& download : downloads.value()) {
        if (download.id != downloadId) continue;
        const QDate firstDay = QDate::fromString(download.firstRecord.left(10), QStringLiteral("yyyy-MM-dd"));
        return archive.assign(download.loggerSerial, machineId, firstDay);
    }
    // Reached only when the id just filed is not among the downloads.
    return ArchiveStatus::failure(QStringLiteral("no download %1").arg(downloadId));
}

CliResult runImport(Archive& archive, const ArchiveOptions& options, CliContext& context) {
    // The machine is resolved, and created if missing, before any file is read, so a failure here
    // files nothing.
    std::optional<std::int64_t> machineId;
    if (!options.machine.isEmpty()) {
        auto id = machineIdOf(archive, options.machine, true);
        if (!id) return archiveFailure(id.reason());
        machineId = id.value();
    }
    const QStringList files = importedFiles(options.paths);
    // Every file is tried even after a failure; failures are counted, and the outcome is decided
    // after the loop.
    int failed = 0;
    for (const QString& file : files) {
        auto filed = fileDataFileAt(archive, file, ArchiveSource::Import);
        // Without --machine the assignment counts as done, so success depends only on the filing.
        ArchiveStatus assigned = archiveDone();
        if (filed && machineId) assigned = assignFiled(archive, filed->id, *machineId);
        if (filed && assigned) {
            context.out << file << QStringLiteral(": ") << filed->describe() << '\n';
        } else {
            ++failed;
            // The filing's reason if filing failed, otherwise the assignment's reason.
            const QString& reason = filed ? assigned.reason() : filed.reason();
            // The archive's reasons name the file by its full path.
            const bool named =
                reason.startsWith(file) || reason.startsWith(QFileInfo(file).absoluteFilePath());
            context.err << (named ? reason : file + QStringLiteral(": ") + reason) << '\n';
        }
        // Flushed per file, so each file's line appears as soon as its outcome is known.
        context.out.flush();
        context.err.flush();
    }
    // With no files the loop ran zero times, so an empty folder ends here with kExitFileFailure.
    if (files.isEmpty())
        return CliResult::failure(kExitFileFailure, QStringLiteral("no data file to import"));
    if (failed > 0)
        return CliResult::failure(
            kExitFileFailure, QStringLiteral("%1 of %2 files were not filed").arg(failed).arg(files.size()));
    return CliResult::success();
}

CliResult runList(Archive& archive, const ArchiveOptions& options, CliContext& context) {
    // With --machine the listing is limited to that machine's downloads; an unknown name fails
    // instead of being created.
    DownloadFilter filter;
    if (!options.machine.isEmpty()) {
        auto id = machineIdOf(archive, options.machine, false);
        if (!id) return archiveFailure(id.reason());
        filter.machineId = id.value();
    }
    auto downloads = archive.downloads(filter);
    if (!downloads) return archiveFailure(downloads.reason());
    auto machines = archive.machines();
    if (!machines) return archiveFailure(machines.reason());
    // Each machine's downloads, to name the machines of each download.
    std::map<std::int64_t, QStringList> machinesOfDownload;
    // One downloads query per machine, turned into a map from download id to machine names, in the
    // order machines() returns them.
    for (const ArchivedMachine& machine : machines.value()) {
        auto onMachine = archive.downloads(DownloadFilter{machine.id, std::nullopt});
        if (!onMachine) return archiveFailure(onMachine.reason());
        for (const ArchivedDownload& download : onMachine.value())
            machinesOfDownload[download.id] << machine.name;
    }
    std::vector<ArchiveListRow> rows;
    for (const ArchivedDownload& download : downloads.value()) {
        // Hours are the sum of the download's archived days; a download with no days shows 0.
        auto days = archive.downloadDays(download.id);
        if (!days) return archiveFailure(days.reason());
        double hours = 0.0;
        for (const ArchivedDay& day : days.value())
            hours += day.hours;
        // For a download on no machine, operator[] inserts and returns an empty list.
        rows.push_back({download, machinesOfDownload[download.id], hours});
    }
    context.out << archiveListText(rows, options.format);
    return CliResult::success();
}

CliResult runExport(Archive& archive, const ArchiveOptions& options, CliContext& context) {
    // The bytes go through QSaveFile; after a failed open, a short write or a failed commit,
    // writing is cancelled and the message says an existing file is unchanged.
    auto bytes = archive.exportBytes(options.id);
    if (!bytes) return archiveFailure(bytes.reason());
    QSaveFile file(options.output);
    QString reason;
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes.value()) == bytes->size() &&
                         commitSaveFile(file, &reason);
    if (!written) {
        // The reason comes from commitSaveFile when it filled one, otherwise from the QSaveFile's
        // error text.
        if (reason.isEmpty()) reason = file.errorString();
        file.cancelWriting();
        return CliResult::failure(kExitFileFailure, options.output +
                                                        QStringLiteral(": could not be written (") + reason +
                                                        QStringLiteral("); an existing file is unchanged"));
    }
    // The confirmation goes to the error stream, not to the output stream.
    context.err << QStringLiteral("download %1 (%2 bytes) written to %3\n")
                       .arg(options.id)
                       .arg(bytes->size())
                       .arg(options.output);
    return CliResult::success();
}

CliResult runMachines(Archive& archive, const ArchiveOptions& options, CliContext& context) {
    auto machines = archive.machines();
    if (!machines) return archiveFailure(machines.reason());
    context.out << archiveMachinesText(machines.value(), options.format);
    return CliResult::success();
}

CliResult runAssign(Archive& archive, const ArchiveOptions& options, CliContext& context) {
    // Like import, assign creates a machine that does not exist yet.
    auto machineId = machineIdOf(archive, options.machine, true);
    if (!machineId) return archiveFailure(machineId.reason());
    if (auto assigned = archive.assign(options.logger, machineId.value(), options.from); !assigned)
        return archiveFailure(assigned.reason());
    context.out << QStringLiteral("logger %1 on machine %2 from %3\n")
                       .arg(options.logger, options.machine,
                            options.from.toString(QStringLiteral("yyyy/MM/dd")));
    return CliResult::success();
}

CliResult runCheck(Archive& archive, CliContext& context) {
    // Every problem is printed first; a non-empty list then becomes kExitArchiveFailure with its
    // count.
    auto problems = archive.check();
    if (!problems) return archiveFailure(problems.reason());
    for (const QString& problem : problems.value())
        context.out << problem << '\n';
    if (!problems->empty())
        return archiveFailure(QStringLiteral("%1 problems found in %2")
                                  .arg(problems->size())
                                  .arg(archive.location().describe()));
    context.out << QStringLiteral("no problems found in %1\n").arg(archive.location().describe());
    return CliResult::success();
}

} // namespace

// Reads the whole file into memory before filing. An open failure and a read error are both
// reported with the path as given, while the archive receives the absolute path.
ArchiveResult<FiledDownload> fileDataFileAt(Archive& archive, const QString& path, ArchiveSource source) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ArchiveResult<FiledDownload>::failure(path + QStringLiteral(": could not be read (") +
                                                     file.errorString() + QLatin1Char(')'));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return ArchiveResult<FiledDownload>::failure(path + QStringLiteral(": could not be read (") +
                                                     file.errorString() + QLatin1Char(')'));
    return archive.fileDataFile(bytes, source, QFileInfo(path).absoluteFilePath(), QString());
}

ArchiveResult<FiledDownload> fileIntoArchive(const ArchiveLocation& location, const QString& path,
                                             ArchiveSource source) {
    // The archive is opened just for this one file.
    auto archive = Archive::open(location);
    if (!archive) return ArchiveResult<FiledDownload>::failure(archive.reason());
    return fileDataFileAt(*archive.value(), path, source);
}

CliResult runArchiveCommand(const QStringList& words, CliContext& context) {
    // --help or -h is honoured here only as the first word; later words go to the action's parser.
    if (!words.isEmpty() &&
        (words.constFirst() == QLatin1String("--help") || words.constFirst() == QLatin1String("-h"))) {
        context.out << cliArchiveHelp();
        return CliResult::success();
    }
    if (words.isEmpty())
        return CliResult::failure(kExitUsage,
                                  QStringLiteral("an action is required: import, list, export, machines, "
                                                 "assign or check (talix-cli archive --help)"));
    const std::optional<ArchiveAction> action = archiveActionOf(words.constFirst());
    if (!action)
        return CliResult::failure(kExitUsage, QStringLiteral("unknown action \"") + words.constFirst() +
                                                  QStringLiteral("\" (talix-cli archive --help)"));
    // When parseArchiveOptions returns nothing, it has put the result to return into stop.
    CliResult stop;
    const std::optional<ArchiveOptions> options = parseArchiveOptions(*action, words.mid(1), context, stop);
    if (!options) return stop;
    // The archive is opened only after the options parse, so a usage error never opens it.
    auto opened = Archive::open(options->location);
    if (!opened) return archiveFailure(opened.reason());
    Archive& archive = *opened.value();
    switch (*action) {
    case ArchiveAction::Import:
        return runImport(archive, *options, context);
    case ArchiveAction::List:
        return runList(archive, *options, context);
    case ArchiveAction::Export:
        return runExport(archive, *options, context);
    case ArchiveAction::Machines:
        return runMachines(archive, *options, context);
    case ArchiveAction::Assign:
        return runAssign(archive, *options, context);
    case ArchiveAction::Check:
        return runCheck(archive, context);
    }
    // Reached only for an action value outside the enum.
    return CliResult::success();
}

} // namespace talix
