#pragma once
// The help texts of talix-cli and its commands.
#include <QString>

namespace talix {

QString CliGeneralHelp();
QString CliStatusHelp();
QString CliDownloadHelp();
QString CliRealtimeHelp();
QString CliHoursHelp();

} // namespace talix
