// Command lines, help, and the pieces of the terminal output.
#include "cli_test_support.h"

#include "cli/cli_options.h"
#include "cli/cli_result.h"
#include "cli/terminal_progress_bar.h"
#include "cli/text_columns.h"

#include "support/qt_print_to.h"

#include <gtest/gtest.h>

#include <limits>

namespace talix::test {

// Every bad command line fails before any work starts. The exit status is kExitUsage, standard
// output stays empty and standard error holds the reason plus one newline. The reasons name the
// program and the command, and the option parser's own messages add that command's help hint.
TEST(CliOptions, BadCommandLinesEndWithOneLineAndStatusTwo) {
    struct Case {
        QStringList words;
        QString reason;
    };
    // The counts bound --count to 1..500000, since 0 and 500001 are both refused. "𠮷" is one
    // character made of two UTF-16 units, and it is refused as a foreign character rather than
    // counted as two characters toward the 4-character limit.
    const Case cases[] = {
        {{}, "talix-cli: a command is required (talix-cli --help)"},
        {{"stat"}, "talix-cli: unknown command \"stat\" (talix-cli --help)"},
        {{"status", "--demo", "--port", "/dev/ttyUSB0"},
         "talix-cli status: --demo and --port cannot be used together"},
        {{"status", "--port"}, "talix-cli status: Missing value after '--port'. (talix-cli status --help)"},
        {{"status", "--port", "a", "--port", "b"}, "talix-cli status: --port may be given once"},
        {{"status", "now"}, "talix-cli status: unexpected argument: now"},
        {{"status", "--fast"}, "talix-cli status: Unknown option 'fast'. (talix-cli status --help)"},
        {{"download", "--demo"}, "talix-cli download: -o FILE.csv is required"},
        {{"download", "--demo", "-o", "out.txt"},
         "talix-cli download: out.txt: the data file's name must hold .csv"},
        {{"realtime", "--demo", "-o", "r.csv"}, "talix-cli realtime: --count N is required"},
        {{"realtime", "--demo", "--count", "0", "-o", "r.csv"},
         "talix-cli realtime: --count needs a whole number from 1 to 500000"},
        {{"realtime", "--demo", "--count", "500001", "-o", "r.csv"},
         "talix-cli realtime: --count needs a whole number from 1 to 500000"},
        {{"realtime", "--demo", "--count", "3", "--interval", "11m", "-o", "r.csv"},
         "talix-cli realtime: --interval 11m is not one of the application's intervals (1s to 59s; 1m to "
         "10m, "
         "15m, 20m, 30m, 40m, 50m, 60m, 90m, 120m, 180m, 240m)"},
        {{"start", "--at", "2024/13/01 10:00"},
         "talix-cli start: --at 2024/13/01 10:00 is not a date and time (\"YYYY/MM/DD hh:mm\")"},
        {{"start", "--at", "2024/06/12 10:00:30"},
         "talix-cli start: --at 2024/06/12 10:00:30: a reserved start is a whole minute (the logger keeps no "
         "seconds)"},
        {{"start", "--interval", "10x"},
         "talix-cli start: --interval 10x is not an interval (seconds or minutes: 10s, 5m)"},
        {{"start", "--loop", "--one-time"}, "talix-cli start: --loop and --one-time cannot be used together"},
        {{"start", "--usage", "both"}, "talix-cli start: --usage is case or alone"},
        {{"start", "--name", "ENG12"},
         "talix-cli start: --name \"ENG12\": a name holds at most 4 characters"},
        {{"set-name", "A?"}, "talix-cli set-name: \"A?\": a name may not hold \"?\" (\\ / : * ? \" < > |)"},
        {{"set-name", "ｴﾝｼﾞﾝ"}, "talix-cli set-name: \"ｴﾝｼﾞﾝ\": a name holds at most 4 characters"},
        {{"set-name", "エ1"},
         "talix-cli set-name: \"エ1\": a name may not hold \"エ\" (ASCII and half-width katakana only)"},
        {{"set-name", "𠮷"},
         "talix-cli set-name: \"𠮷\": a name may not hold \"𠮷\" (ASCII and half-width katakana only)"},
        {{"set-name"}, "talix-cli set-name: a name NAME is required"},
        {{"set-mode", "forever"}, "talix-cli set-mode: the record mode is loop or one-time"},
        {{"set-interval", "5m", "10m"}, "talix-cli set-interval: unexpected argument: 10m"},
        {{"set-interval"}, "talix-cli set-interval: an interval is required (10s, 5m)"},
        {{"set-clock", "now"}, "talix-cli set-clock: unexpected argument: now"},
        {{"cancel-reservation", "--at", "2024/06/12 10:00"},
         "talix-cli cancel-reservation: Unknown option 'at'. (talix-cli cancel-reservation --help)"},
        {{"hours"}, "talix-cli hours: a data file FILE.csv is required"},
        {{"hours", "a.csv", "b.csv"}, "talix-cli hours: one data file at a time"},
        {{"hours", "a.csv", "--format", "xml"}, "talix-cli hours: --format is text, csv or json"},
        {{"hours", "a.csv", "--threshold", "13V"}, "talix-cli hours: --threshold needs a number of volts"},
        {{"hours", "a.csv", "--threshold", "inf"}, "talix-cli hours: --threshold needs a number of volts"},
    };
    for (const Case& c : cases) {
        // The joined command line is printed with any failed expectation, so the failing case can
        // be found among the many in the table.
        SCOPED_TRACE(c.words.join(' ').toStdString());
        const CliRun run = runCli(c.words);
        EXPECT_EQ(run.code, kExitUsage);
        EXPECT_EQ(run.out, QString());
        // Comparing the whole of err, newline included, proves the reason is the only line written
        // and nothing follows it.
        EXPECT_EQ(run.err, c.reason + QLatin1Char('\n'));
    }
}

// Both spellings of help must give usage on standard output, success and an empty standard error.
// The long help of each command must also list the exit statuses, --lang and status 127. The
// general help must mention each command.
TEST(CliOptions, HelpOfEveryCommand) {
    const char* commands[] = {"status",    "download", "realtime", "start",        "cancel-reservation",
                              "set-clock", "set-name", "set-mode", "set-interval", "hours"};
    for (const char* command : commands) {
        SCOPED_TRACE(command);
        for (const char* help : {"--help", "-h"}) {
            const CliRun run = runCli({command, help});
            EXPECT_EQ(run.code, kExitSuccess);
            EXPECT_TRUE(run.out.startsWith(QStringLiteral("Usage: talix-cli ") + command))
                << run.out.toStdString();
            EXPECT_EQ(run.err, QString());
        }
        // A second run checks the body of the long help; the loop above only checked how it
        // begins.
        const CliRun run = runCli({command, "--help"});
        EXPECT_EQ(run.code, kExitSuccess);
        EXPECT_TRUE(run.out.contains(QStringLiteral("Exit status: 0 success")));
        EXPECT_TRUE(run.out.contains(QStringLiteral("--lang ja|en"))); // every command takes it
        EXPECT_TRUE(run.out.contains(QStringLiteral("127 talix-cli-full")));
    }
    const CliRun general = runCli({"--help"});
    EXPECT_EQ(general.code, kExitSuccess);
    // The two leading spaces and one trailing space match a command as it stands in the command
    // list, not as part of a longer word or of usage text.
    for (const char* command : commands)
        EXPECT_TRUE(general.out.contains(QStringLiteral("  ") + command + QStringLiteral(" "))) << command;
}

// intervalChoiceOfOption maps an option to the application's interval label, or to nothing.
// Seconds run from minimumSeconds to 59, so with 5 "4s" is refused and "5s" accepted. "60s" is
// refused, so a minute must be written as 1m. A lowercase unit is required and a leading zero is
// accepted ("010s" gives 10秒). Fractions, signs, spaces, a missing unit and empty text are
// refused.
TEST(CliOptions, IntervalsAreTheApplicationsChoices) {
    struct Case {
        const char* option;
        int minimumSeconds;
        const char* text; // none: refused
    };
    const Case cases[] = {
        {"10s", 1, "10秒"},  {"1s", 1, "1秒"},     {"59s", 1, "59秒"},    {"60s", 1, nullptr},
        {"0s", 1, nullptr},  {"4s", 5, nullptr},   {"5s", 5, "5秒"},      {"1m", 1, "1分"},
        {"10m", 1, "10分"},  {"11m", 1, nullptr},  {"240m", 1, "240分"},  {"241m", 1, nullptr},
        {"10", 1, nullptr},  {"10S", 1, nullptr},  {"1.5m", 1, nullptr},  {"-1s", 1, nullptr},
        {"010s", 1, "10秒"}, {"10 s", 1, nullptr}, {"1000s", 1, nullptr}, {"", 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        const std::optional<QString> text =
            intervalChoiceOfOption(QString::fromUtf8(c.option), c.minimumSeconds);
        // A null expected text means the option must be refused, so the result must hold no value.
        if (c.text == nullptr)
            EXPECT_FALSE(text.has_value());
        else
            EXPECT_EQ(text, QString::fromUtf8(c.text));
    }
}

// The bar has 30 cells and the filled count is the percent's share rounded down: 3.4% of 30 is
// 1.02, giving one cell, and 99.99% gives 29.997, giving 29 cells. The percent shown is also cut
// down (99.99 shows 99) and right-aligned in three characters. Values below 0 or above 100 are
// clamped, and NaN draws as 0%.
TEST(CliTerminal, ProgressLines) {
    struct Case {
        double percent;
        const char* line;
    };
    const Case cases[] = {
        {0, "x [------------------------------]   0%"},
        {3.4, "x [#-----------------------------]   3%"},
        {50, "x [###############---------------]  50%"},
        {99.99, "x [#############################-]  99%"},
        {100, "x [##############################] 100%"},
        {140, "x [##############################] 100%"},
        {-5, "x [------------------------------]   0%"},
        {std::numeric_limits<double>::quiet_NaN(), "x [------------------------------]   0%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(TerminalProgressBar::line(QStringLiteral("x"), c.percent), QString::fromUtf8(c.line));
    }
    // The activity block runs to the right end and back.
    EXPECT_EQ(TerminalProgressBar::activityLine(QStringLiteral("y"), 0),
              "y [######------------------------]");
    EXPECT_EQ(TerminalProgressBar::activityLine(QStringLiteral("y"), 24),
              "y [------------------------######]");
    EXPECT_EQ(TerminalProgressBar::activityLine(QStringLiteral("y"), 25),
              "y [-----------------------######-]");
    EXPECT_EQ(TerminalProgressBar::activityLine(QStringLiteral("y"), 48),
              "y [######------------------------]");
}

// Nothing is drawn unless standard error is a terminal; a shorter line wipes a longer one.
TEST(CliTerminal, TheBarRedrawsInPlace) {
    // Both bars write into the same text. Each stream lives in its own block so it is flushed on
    // destruction before the text is read.
    QString text;
    {
        QTextStream err(&text);
        // With false as its second argument the bar is told standard error is no terminal, so show
        // and clear must add nothing.
        TerminalProgressBar off(err, false);
        off.show(QStringLiteral("x"), 10);
        off.clear();
    }
    EXPECT_EQ(text, QString());
    {
        QTextStream err(&text);
        TerminalProgressBar bar(err, true);
        bar.show(QStringLiteral("abc"), 0);
        bar.show(QStringLiteral("abc"), 0); // unchanged: not drawn again
        bar.show(QStringLiteral("a"), 0);
        bar.clear();
    }
    const QString first = TerminalProgressBar::line(QStringLiteral("abc"), 0);
    const QString second = TerminalProgressBar::line(QStringLiteral("a"), 0);
    // Each draw starts with a carriage return. The second draw pads with two spaces, the width
    // "abc" had over "a", then returns and redraws so the cursor ends right after the text. The
    // repeated "abc" draw adds nothing. clear covers the last line's width with spaces and returns
    // to the start.
    EXPECT_EQ(text,
              "\r" + first + "\r" + second + "  \r" + second + "\r" + QString(second.size(), ' ') + "\r");
}

// displayWidth counts terminal columns, not characters. Kanji, full-width kana and "～" take two
// columns; ASCII, half-width katakana and "℃" take one; "𠮷" takes two although it is two UTF-16
// units. For example, "ポート番号を 1～16" is 6×2 + 1 + 1 + 2 + 2 = 18.
TEST(CliTerminal, ColumnsOfJapaneseTexts) {
    struct Case {
        const char* text;
        int width;
    };
    const Case cases[] = {
        {"", 0},
        {"ZR-30V", 6},
        {"機種名", 6},
        {"ﾌｧｰﾑｳｪｱﾊﾞｰｼﾞｮﾝ", 14},
        {"2.9V", 4},
        {"2024年06月01日", 14},
        {"℃", 1},
        {"ポート番号を 1～16", 18},
        {"電源ケース", 10},
        {"𠮷", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(displayWidth(QString::fromUtf8(c.text)), c.width);
    }
    // Padding works in display columns: "機種" is 4 columns wide, so two spaces bring it to 6. Text
    // already wider than the width is returned whole, never cut.
    EXPECT_EQ(padRight(QStringLiteral("機種"), 6), QStringLiteral("機種  "));
    EXPECT_EQ(padLeft(QStringLiteral("1.0H"), 6), QStringLiteral("  1.0H"));
    EXPECT_EQ(padLeft(QStringLiteral("toolong"), 3), QStringLiteral("toolong"));
}

} // namespace talix::test
