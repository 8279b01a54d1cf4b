#pragma once
// The help texts of talix-cli and its commands.
#include <QString>

namespace talix {

QString cliGeneralHelp();
QString cliStatusHelp();
QString cliDownloadHelp();
QString cliRealtimeHelp();
QString cliHoursHelp();
QString cliReportHelp();
QString cliArchiveHelp();
QString cliStartHelp();
QString cliCancelReservationHelp();
QString cliSetClockHelp();
QString cliSetNameHelp();
QString cliSetModeHelp();
QString cliSetIntervalHelp();

} // namespace talix
