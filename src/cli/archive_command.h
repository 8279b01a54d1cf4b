#pragma once
// talix-cli archive ACTION: files data files into the archive and reads it back
// (import, list, export, machines, assign, check), on the local SQLite archive,
// another SQLite file or a PostgreSQL database.
#include "archive/archive.h"
#include "cli/cli_result.h"

#include <QStringList>

namespace talix {

struct CliContext;

// words: the command line after "archive".
CliResult runArchiveCommand(const QStringList& words, CliContext& context);

// Reads the data file at path and files its bytes; the reason names the file
// when it cannot be read.
ArchiveResult<FiledDownload> fileDataFileAt(Archive& archive, const QString& path, ArchiveSource source);

// Opens the archive at location and files the data file at path into it.
ArchiveResult<FiledDownload> fileIntoArchive(const ArchiveLocation& location, const QString& path,
                                             ArchiveSource source);

} // namespace talix
