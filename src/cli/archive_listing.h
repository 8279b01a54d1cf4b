#pragma once
// The archive's downloads and machines as lines of text, CSV or JSON for
// `talix-cli archive list` and `talix-cli archive machines`.
#include "archive/archive.h"
#include "cli/cli_options.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace talix {

struct ArchiveListRow {
    ArchivedDownload download;
    QStringList machines; // every machine its logger was ever assigned to, by name
    double hours = 0.0;   // the sum of its days' hours
};

QString archiveListText(const std::vector<ArchiveListRow>& rows, OutputFormat format);
QString archiveMachinesText(const std::vector<ArchivedMachine>& machines, OutputFormat format);

} // namespace talix
