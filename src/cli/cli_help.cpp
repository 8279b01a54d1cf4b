#include "cli/cli_help.h"

namespace talix {

namespace {

const char* const kDeviceOptions =
    "  --demo        the built-in simulated logger\n"
    "  --port PATH   a logger on the serial device PATH\n"
    "                (default: the USB adapter whose serial number holds \"KZT\")\n";

const char* const kExitStatus =
    "Exit status: 0 success, 1 device or communication failure (no adapter, port\n"
    "not accessible, timeout, communication error), 2 bad command line, 3 nothing\n"
    "recorded, 4 a data file that cannot be read or written.\n";

} // namespace

QString cliGeneralHelp() {
    return QStringLiteral(
               "Usage: talix-cli COMMAND [OPTIONS]\n"
               "\n"
               "TALIX Control without a display: read a logger's status, stop and download its\n"
               "recording, measure in real time, and list the daily operating hours of a data file.\n"
               "\n"
               "Commands:\n"
               "  status     print the logger's status as the operation panel shows it\n"
               "  download   stop the recording, download it and save it as a data file\n"
               "  realtime   measure in real time and save the samples as a data file\n"
               "  hours      print the daily operating hours of a data file\n"
               "\n"
               "Where the logger is (status, download, realtime):\n") +
           QLatin1String(kDeviceOptions) +
           QStringLiteral("The logger is found and connected as the application does it: adapter watch,\n"
                          "pin pulse, port probing and status read.\n"
                          "\n"
                          "\"talix-cli COMMAND --help\" shows the options of a command. Messages and\n"
                          "progress bars go to standard error.\n"
                          "\n") +
           QLatin1String(kExitStatus);
}

QString cliStatusHelp() {
    return QStringLiteral("Usage: talix-cli status [--demo | --port PATH]\n"
                          "\n"
                          "Connects to the logger and prints the status lines of the operation panel:\n"
                          "label and value, in the panel's order.\n"
                          "\n"
                          "Options:\n") +
           QLatin1String(kDeviceOptions) + QStringLiteral("  -h, --help    this help\n\n") +
           QLatin1String(kExitStatus);
}

QString cliDownloadHelp() {
    return QStringLiteral(
               "Usage: talix-cli download [--demo | --port PATH] -o FILE.csv\n"
               "\n"
               "Stops the recording and downloads it, as the operation panel's stop button does,\n"
               "saves the data set as a data file (with its operating-time line for the voltage\n"
               "logger), then marks the logger's data as downloaded. The logger is marked only\n"
               "once the file is written; nothing is written when the download fails. A logger\n"
               "with a reservation registered is left alone.\n"
               "\n"
               "Options:\n"
               "  -o, --output FILE.csv   the data file to write (an existing file is replaced)\n") +
           QLatin1String(kDeviceOptions) + QStringLiteral("  -h, --help    this help\n\n") +
           QLatin1String(kExitStatus);
}

QString cliRealtimeHelp() {
    return QStringLiteral(
               "Usage: talix-cli realtime [--demo | --port PATH] [--interval 10s|1m] --count N -o FILE.csv\n"
               "\n"
               "Measures in real time: the PC reads the logger's present value at the interval\n"
               "and collects N samples, then saves them as a data file. As in the application,\n"
               "the logger must be stopped (not recording, no reservation registered). When the\n"
               "measurement ends early (no answer, adapter pulled out) the samples taken so far\n"
               "are saved and the exit status is 1.\n"
               "\n"
               "Options:\n"
               "  --interval I            Ns for seconds from the model's minimum to 59, or Nm for\n"
               "                          minutes 1-10, 15, 20, 30, 40, 50, 60, 90, 120, 180, 240\n"
               "                          (the choices of the application); default 10s\n"
               "  --count N               samples to take, 1 to 500000\n"
               "  -o, --output FILE.csv   the data file to write (an existing file is replaced)\n") +
           QLatin1String(kDeviceOptions) +
           QStringLiteral("                (--demo: a new simulated logger, stopped)\n"
                          "  -h, --help    this help\n\n") +
           QLatin1String(kExitStatus);
}

QString cliHoursHelp() {
    return QStringLiteral("Usage: talix-cli hours FILE.csv [--threshold V] [--format text|csv|json]\n"
                          "\n"
                          "Reads a data file of the voltage logger and prints its daily operating hours:\n"
                          "per day the date, the hours at or above the threshold (one decimal, as the\n"
                          "operating-time table shows them), the day's remark and the cumulative hours.\n"
                          "\n"
                          "Options:\n"
                          "  --threshold V   the threshold in volts; default: the one stored in the file,\n"
                          "                  else 26 when the record peaks above 20 V and 13 otherwise\n"
                          "  --format F      text (default), csv or json\n"
                          "  -h, --help      this help\n"
                          "\n") +
           QLatin1String(kExitStatus);
}

} // namespace talix
