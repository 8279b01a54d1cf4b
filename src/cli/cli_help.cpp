/*
 * Builds the help texts the program prints: one general text and one per command, each made of a
 * fixed usage and description joined with shared pieces. Most per-command texts end the same way:
 * their own options, the device options, the help option, the wording paragraph and the exit
 * statuses. They get there either through commandHelp or by joining the same pieces by hand.
 * Nothing here parses options, so every option, default and exit status named must be kept in step
 * with the command that implements it.
 */
#include "cli/cli_help.h"

namespace talix {

namespace {

// Shared by the general help and every command that talks to a logger. Its descriptions start in
// column 17, with the option words two spaces in, and the --demo note that commandHelp adds is
// indented to the same column.
const char* const kDeviceOptions =
    "  --demo        the built-in simulated logger\n"
    "  --port PATH   a logger on the serial device PATH\n"
    "                (default: the USB adapter whose serial number holds \"KZT\")\n";

// Ends every help text, general and per command. A change to an exit status therefore needs one
// edit here and one in the code that returns it. Scripts can tell outcomes apart only by these
// numbers; for example, a download whose filing fails returns 6 although its data file stays
// written.
const char* const kExitStatus =
    "Exit status: 0 success, 1 device or communication failure (no adapter, port\n"
    "not accessible, timeout, communication error) or a logger that is in no state\n"
    "for the command (recording, reserved, data never downloaded, low battery),\n"
    "2 bad command line, 3 nothing recorded (or a data file without data points),\n"
    "4 a data file that cannot be read or written, 5 output made from a data file\n"
    "whose damaged lines were left out (named on standard error), 6 the archive\n"
    "cannot be opened or used, or its check found problems, 127 talix-cli-full\n"
    "(the part that talks to loggers, prints and files) missing or not runnable.\n";

// Every command takes --lang; its help says so above the exit statuses.
const char* const kWording =
    "The wording of the texts: --lang ja|en, Japanese or English (default: Japanese\n"
    "when LC_ALL, LC_MESSAGES or LANG names a Japanese locale, else English). Data\n"
    "files are the same in both.\n\n";

// Usage and description, then the command's own options and the device options.
// newDemo: --demo is a new simulated logger (stopped) rather than the demo recording.
QString commandHelp(const QString& usageAndText, const QString& options = {}, bool newDemo = false) {
    // Joins the pieces in a fixed order: usage and description, the Options heading, the command's
    // own options, the device options, and then the optional --demo note. The note sits right
    // under the device options so it reads as the continuation of the --demo line. After it come
    // the help option, a blank line, the wording paragraph and the exit statuses. With options
    // left empty, only the device and help options are listed, as for cancel-reservation and
    // set-clock.
    return usageAndText + QStringLiteral("\nOptions:\n") + options + QLatin1String(kDeviceOptions) +
           (newDemo ? QStringLiteral("                (--demo: a new simulated logger, stopped)\n")
                    : QString()) +
           QStringLiteral("  -h, --help    this help\n\n") + QLatin1String(kWording) +
           QLatin1String(kExitStatus);
}

} // namespace

// Lists every command and gives the device options once, shared by all commands that reach a
// logger. It describes --lang in full instead of using kWording, adding a line that says --format
// csv|json keys do not change with the wording.
QString cliGeneralHelp() {
    // The command descriptions start in a wider column than the device options that follow, which
    // keep their own layout.
    return QStringLiteral(
               "Usage: talix-cli COMMAND [OPTIONS]\n"
               "\n"
               "TALIX Control without a display: read a logger's status, set it up and start or\n"
               "reserve a recording, stop and download it, measure in real time, list the\n"
               "daily operating hours of a data file and print a data file to PDF.\n"
               "\n"
               "Commands:\n"
               "  status              print the logger's status as the operation panel shows it\n"
               "  download            stop the recording, download it and save it as a data file\n"
               "  realtime            measure in real time and save the samples as a data file\n"
               "  start               start a recording now, or reserve its start\n"
               "  cancel-reservation  cancel a reserved start\n"
               "  set-clock           set the logger's clock to the PC clock\n"
               "  set-name            set the logger's recognition name\n"
               "  set-mode            set the record mode: loop or one-time\n"
               "  set-interval        set the recording interval\n"
               "  hours               print the daily operating hours of a data file\n"
               "  report              print a data file's operating-time table, list or graph to PDF\n"
               "  archive             file data files into the archive and read it back\n"
               "\n"
               "Where the logger is (every command but hours, report and archive):\n") +
           QLatin1String(kDeviceOptions) +
           QStringLiteral("The logger is found and connected as the application does it: adapter watch,\n"
                          "pin pulse, port probing and status read.\n"
                          "\n"
                          "\"talix-cli COMMAND --help\" shows the options of a command. Messages and\n"
                          "progress bars go to standard error.\n"
                          "\n"
                          "The wording of the logger's and the files' texts (status, hours, reports):\n"
                          "  --lang ja|en  Japanese or English, with any command (default: Japanese when\n"
                          "                LC_ALL, LC_MESSAGES or LANG names a Japanese locale, else\n"
                          "                English). Data files and --format csv|json keys are the same\n"
                          "                in both.\n"
                          "\n") +
           QLatin1String(kExitStatus);
}

// Joined by hand, yet the result is the same text commandHelp gives when called with the usage and
// description alone: no options of its own and no --demo note.
QString cliStatusHelp() {
    return QStringLiteral("Usage: talix-cli status [--demo | --port PATH]\n"
                          "\n"
                          "Connects to the logger and prints the status lines of the operation panel:\n"
                          "label and value, in the panel's order.\n"
                          "\n"
                          "Options:\n") +
           QLatin1String(kDeviceOptions) + QStringLiteral("  -h, --help    this help\n\n") +
           QLatin1String(kWording) + QLatin1String(kExitStatus);
}

// States the order of the download's steps that callers can rely on: the file is written, then
// optionally filed, then the logger is marked. When filing fails the exit status is 6, the file
// stays and the logger is still marked. --archive takes an optional value, as takeOptionalArchive
// reads it.
QString cliDownloadHelp() {
    return QStringLiteral("Usage: talix-cli download [--demo | --port PATH] -o FILE.csv\n"
                          "                         [--archive [PATH|URL]]\n"
                          "\n"
                          "Stops the recording and downloads it, as the operation panel's stop button does,\n"
                          "saves the data set as a data file (with its operating-time line for the voltage\n"
                          "logger), then marks the logger's data as downloaded. The logger is marked only\n"
                          "once the file is written; nothing is written when the download fails. A logger\n"
                          "with a reservation registered is left alone.\n"
                          "\n"
                          "With --archive the file written is also filed into the archive, before the\n"
                          "logger is marked. When filing fails, the reason is told on standard error, the\n"
                          "file stays, the logger is still marked and the exit status is 6.\n"
                          "\n"
                          "Options:\n"
                          "  -o, --output FILE.csv   the data file to write (an existing file is replaced)\n"
                          "  --archive [PATH|URL]    also file it: a SQLite file, a postgresql:// URL, or\n"
                          "                          without a value the local archive\n") +
           QLatin1String(kDeviceOptions) + QStringLiteral("  -h, --help    this help\n\n") +
           QLatin1String(kWording) + QLatin1String(kExitStatus);
}

// Joined by hand, but it equals commandHelp with newDemo set, because the --demo note follows the
// device options. The signal paragraph fixes a contract: a signal before the first sample gives
// 128 plus its number, so Ctrl-C, SIGINT 2, gives 128 + 2 = 130. After the first sample, the
// samples are saved and the status is 0, or 4 when the file cannot be written.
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
               "Ctrl-C (SIGINT) or SIGTERM ends the measurement as well: the samples taken so far\n"
               "are saved as at the end of the count, and the exit status is 0 (4 when the file\n"
               "cannot be written). Before the first sample nothing is written and the exit\n"
               "status is 128 plus the signal's number (130 for Ctrl-C). Further Ctrl-Cs while\n"
               "the file is written are ignored.\n"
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
           QLatin1String(kWording) + QLatin1String(kExitStatus);
}

// Has no device options, matching the general help's "every command but hours, report and
// archive", so it ends with its own help option, the wording paragraph and the exit statuses. The
// default threshold it describes depends on the record's peak when the file stores none: a 24 V
// peak gives 26, an 18 V peak gives 13.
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
           QLatin1String(kWording) + QLatin1String(kExitStatus);
}

// Also without device options. --from and --to count points from 1 in a list but days from 0 in
// the hours table. So --from 1 is the first point of a list but the second day of a table, and the
// command's range checks must use the same bases.
QString cliReportHelp() {
    return QStringLiteral(
               "Usage: talix-cli report FILE.csv --pdf OUT.pdf [--what hours|list|graph] [--from N] [--to "
               "M]\n"
               "\n"
               "Reads a data file as the application's open command does and prints it to an A4\n"
               "PDF file as the print dialogs print it, the whole data information above:\n"
               "  hours  the operating-time table: per day the date, the 24-hour bar, the hours\n"
               "         and the remark (the default for the voltage logger's records)\n"
               "  list   one line per point: number, date and time, each channel's value and\n"
               "         the remarks, with each channel's highest, lowest and average value of\n"
               "         the points printed (the default for every other record)\n"
               "  graph  the first channel's graph over the whole record\n"
               "Prints the file written and its number of pages.\n"
               "\n"
               "Options:\n"
               "  --pdf FILE    the PDF file to write (\".pdf\" is appended when missing; an\n"
               "                existing file is replaced)\n"
               "  --what W      hours, list or graph\n"
               "  --from N      the first point (from 1) or day (from 0) to print; default the first\n"
               "  --to M        the last point or day to print; default the last\n"
               "  -h, --help    this help\n"
               "\n") +
           QLatin1String(kWording) + QLatin1String(kExitStatus);
}

// Six usage lines, one per ArchiveAction, in the enum's order. The option words match the fields
// ArchiveOptions fills: --machine, --format, -o and --from. The options column is wider to fit
// "--archive PATH|URL", and the default path named in the text must be kept in step with
// ArchiveLocation::defaultSqlite.
QString cliArchiveHelp() {
    return QStringLiteral("Usage: talix-cli archive import FILE.csv|FOLDER... [--machine NAME]\n"
                          "       talix-cli archive list [--machine NAME] [--format text|csv|json]\n"
                          "       talix-cli archive export ID -o FILE.csv\n"
                          "       talix-cli archive machines [--format text|csv|json]\n"
                          "       talix-cli archive assign LOGGER MACHINE --from YYYY/MM/DD\n"
                          "       talix-cli archive check\n"
                          "\n"
                          "The archive keeps every data file filed, byte for byte and once only, per\n"
                          "logger, and the operating hours of each machine's days computed from them.\n"
                          "  import    files each data file; a folder: every *.csv in it, by name. One line\n"
                          "            per file: \"filed as id N\", \"already kept: id N\", or why it was\n"
                          "            not filed (on standard error); the others are filed all the same.\n"
                          "            With --machine the logger of each file is put on the machine NAME\n"
                          "            (added when missing) from the file's first record day\n"
                          "  list      the files kept: id, machines, logger, first and last record,\n"
                          "            points, hours in total, source; --machine: those of its loggers\n"
                          "  export    writes the bytes kept as id to FILE.csv (an existing file is\n"
                          "            replaced only once the whole file is written)\n"
                          "  machines  the machines: id, name, threshold, available hours, note\n"
                          "  assign    from the day on, the logger's records count for MACHINE (added\n"
                          "            when missing)\n"
                          "  check     reads every file kept back; prints the problems found\n"
                          "\n"
                          "Options:\n"
                          "  --archive PATH|URL  a SQLite file, or a PostgreSQL database named by\n"
                          "                      postgresql://user@host:port/dbname[?sslmode=require]\n"
                          "                      (the password from ~/.pgpass); default the local archive\n"
                          "                      ~/.local/share/TALIX Control/archive.sqlite\n"
                          "  --machine NAME      import: the machine to put the loggers on; list: only\n"
                          "                      the files of its loggers\n"
                          "  --format F          list, machines: text (default), csv or json\n"
                          "  -o, --output FILE   export: the file to write\n"
                          "  --from YYYY/MM/DD   assign: the first day on the machine\n"
                          "  -h, --help          this help\n"
                          "\n") +
           QLatin1String(kWording) + QLatin1String(kExitStatus);
}

// Uses commandHelp with newDemo set, so --demo here means a new, stopped simulated logger, which
// start requires. The --at range starts at the next whole minute: with the clock at 10:30:20 the
// earliest start is 10:31. The name rules listed must match those of set-name, which are stated in
// the same words.
QString cliStartHelp() {
    return commandHelp(
        QStringLiteral(
            "Usage: talix-cli start [--demo | --port PATH] [--at \"YYYY/MM/DD hh:mm\"] [--interval I]\n"
            "                       [--name NAME] [--loop | --one-time] [--usage case|alone] [--discard]\n"
            "\n"
            "Starts a recording now, or reserves its start with --at, as the recording\n"
            "settings dialog does: the name, record mode, usage mode and interval are sent\n"
            "with it and the logger's clock is set to the PC clock. Every setting left out\n"
            "keeps the logger's own (an interval the dialog does not offer becomes 10 of\n"
            "its unit). Then the status is printed as \"status\" prints it.\n"
            "\n"
            "The logger must be stopped, without a reservation. Data never downloaded stop\n"
            "the start unless --discard is given; a low battery (2.5 V or less) stops it\n"
            "always. Each of these ends with exit status 1, and nothing is set.\n"),
        QStringLiteral("  --at TIME     reserve the start at TIME, \"YYYY/MM/DD hh:mm\": from the next\n"
                       "                whole minute to one minute before the same day and time next month\n"
                       "  --interval I  Ns for seconds from the model's minimum to 59, or Nm for minutes\n"
                       "                1-10, 15, 20, 30, 40, 50, 60, 90, 120, 180, 240\n"
                       "  --name NAME   the recognition name: up to 4 characters, ASCII or half-width\n"
                       "                katakana, none of \\ / : * ? \" < > |\n"
                       "  --loop        record in a loop, over the oldest records once the memory is full\n"
                       "  --one-time    record until the memory is full\n"
                       "  --usage U     case (with the power case) or alone; models with usage modes only\n"
                       "  --discard     start although the data were never downloaded: they are lost\n"),
        true);
}

// No options of its own, so only the device and help options are listed. newDemo stays false, so
// the --demo note is not added.
QString cliCancelReservationHelp() {
    return commandHelp(
        QStringLiteral("Usage: talix-cli cancel-reservation [--demo | --port PATH]\n"
                       "\n"
                       "Cancels the reserved start of a recording, as the operation panel's button does,\n"
                       "then prints the status. A logger without a reservation is left alone (exit\n"
                       "status 1).\n"));
}

// Same shape as cancel-reservation: usage and description only, with the status printed
// afterwards.
QString cliSetClockHelp() {
    return commandHelp(QStringLiteral("Usage: talix-cli set-clock [--demo | --port PATH]\n"
                                      "\n"
                                      "Sets the logger's clock to the PC clock, then prints the status.\n"));
}

// NAME is a positional word and may be empty, which clears the name. Its 4-character limit and
// forbidden characters must match the checks the command makes, and they are worded like start's
// --name.
QString cliSetNameHelp() {
    return commandHelp(
        QStringLiteral("Usage: talix-cli set-name [--demo | --port PATH] NAME\n"
                       "\n"
                       "Sets the logger's recognition name, then prints the status. NAME holds up to 4\n"
                       "characters, ASCII or half-width katakana, none of \\ / : * ? \" < > |; a shorter\n"
                       "name is filled up with spaces (\"\" clears it).\n"));
}

// The mode is a positional word, one of the two choices start takes as --loop and --one-time.
QString cliSetModeHelp() {
    return commandHelp(
        QStringLiteral("Usage: talix-cli set-mode [--demo | --port PATH] loop|one-time\n"
                       "\n"
                       "Sets the record mode of the logger's next recording, then prints the status:\n"
                       "loop records over the oldest records once the memory is full, one-time stops\n"
                       "there.\n"));
}

// The second text puts --discard under the Options heading ahead of the device options. newDemo is
// set as for start, since a recording logger is refused. The timing paragraph gives the reason for
// --discard: points are timed by the interval the logger holds, so changing 1m to 10s would time
// points taken a minute apart as ten seconds apart.
QString cliSetIntervalHelp() {
    return commandHelp(
        QStringLiteral("Usage: talix-cli set-interval [--demo | --port PATH] [--discard] I\n"
                       "\n"
                       "Sets the logger's recording interval, then prints the status. I is Ns for\n"
                       "seconds from the model's minimum to 59, or Nm for minutes 1-10, 15, 20, 30, 40,\n"
                       "50, 60, 90, 120, 180, 240. The logger takes a new interval only while stopped: a\n"
                       "recording logger is left alone (exit status 1).\n"
                       "\n"
                       "The logger keeps no interval of its recorded points: they are timed by the\n"
                       "interval it holds, so a new one loses the times of a recording still on it.\n"
                       "Data never downloaded stop the change unless --discard is given (exit status\n"
                       "1, nothing set); once downloaded they are kept in the data file.\n"),
        QStringLiteral("  --discard     change the interval although the data were never downloaded:\n"
                       "                their times are lost\n"),
        true);
}

} // namespace talix
