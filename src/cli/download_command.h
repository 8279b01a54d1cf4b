#pragma once
// talix-cli download: stops the recording and downloads it as the operation
// panel's stop button does (LoggerJob::StopAndDownload, which goes on to the download and to the
// downloaded mark), saving the data set as a data file on the way. The file is
// written before the logger is marked: the mark follows only a written file.
#include "cli/cli_result.h"

#include <QStringList>

namespace talix {

struct CliContext;

// words: the command line after "download".
CliResult runDownloadCommand(const QStringList& words, CliContext& context);

} // namespace talix
