#pragma once
// The command line of talix-cli report.
#include "cli/cli_result.h"

#include <QStringList>

#include <optional>

namespace talix {

struct CliContext;

enum class ReportKind { Hours, List, Graph };

struct ReportOptions {
    QString file;
    QString pdf;                    // as given; ".pdf" is appended when missing
    std::optional<ReportKind> what; // none: hours where the file has the table, else the list
    std::optional<int> from;        // points from 1, days from 0
    std::optional<int> to;
};

std::optional<ReportOptions> parseReportOptions(const QStringList& words, CliContext& context,
                                                CliResult& stop);

} // namespace talix
