#pragma once
// talix-cli report: a data file's printout (operating-time table, list or
// graph) written to a PDF file by the printouts the application prints with.
#include "cli/cli_result.h"

#include <QStringList>

namespace talix {

struct CliContext;

// words: the command line after "report". Needs a QGuiApplication (fonts).
CliResult runReportCommand(const QStringList& words, CliContext& context);

} // namespace talix
