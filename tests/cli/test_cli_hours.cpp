// talix-cli hours on data files written in the files' code page.
#include "cli_test_support.h"

#include "cli/cli_result.h"
#include "core/cp932_codec.h"
#include "core/texts.h"

#include "support/qt_print_to.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace talix::test {
namespace {

// Five samples over three days of a 12 V system: 12 V, 14 V from 06:00, 12 V
// from 18:00 on the first day, 13 V from noon on the second, 12 V at midnight.
QStringList voltageFile(const QString& model, const QString& opeTimeLine = {}) {
    QStringList lines{QStringLiteral("ダウンロードデータ"),
                      QStringLiteral("認識名称,A1"),
                      QStringLiteral("先頭記録日時,2024/06/01 00:00:00"),
                      QStringLiteral("最終記録日時,2024/06/03 00:00:00"),
                      QStringLiteral("記録間隔,1分"),
                      QStringLiteral("記録点数,5点"),
                      QStringLiteral("機種名,") + model,
                      QStringLiteral("ﾌｧｰﾑｳｪｱﾊﾞｰｼﾞｮﾝ,v1.02")};
    // An empty opeTimeLine adds no line at all, so the file then has no operating table and the
    // run falls back to a threshold chosen from the voltages.
    if (!opeTimeLine.isEmpty()) lines << opeTimeLine;
    // Each voltage holds until the next sample, and a sample at or above the threshold counts. At
    // a 13 V threshold, 14 V runs from 06:00 to 18:00 on the first day (12 h) and 13 V from noon
    // to midnight on the second (12 h), while the last sample starts no time.
    lines << QStringLiteral(",,") << QStringLiteral("番号,日時,電圧[V]") << QStringLiteral("1,2024/06/01,12")
          << QStringLiteral("2,2024/06/01 6:00:00,14") << QStringLiteral("3,2024/06/01 18:00:00,12")
          << QStringLiteral("4,2024/06/02 12:00:00,13") << QStringLiteral("5,2024/06/03,12");
    return lines;
}

// The fields after 点検 are remarks for the days in order: 点検 for the first day, an empty one for
// the second and 休み for the third. The outputs below show them on those days, while 12.5 becomes
// the file's threshold.
const QString kTableLine = QStringLiteral("稼働表,機種,EX200,型式,5B,備考,北工区,閾値,12.5,点検,,休み,");

// Joins the lines into one byte buffer, each encoded with appendCp932 and ended by CRLF, so a test
// can write or cut the raw bytes itself.
QByteArray cp932Bytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        std::string encoded;
        // A line that cannot be encoded marks the test failed but is still appended as far as it
        // was encoded, so the loop goes on.
        EXPECT_TRUE(appendCp932(encoded, line));
        bytes += QByteArray::fromStdString(encoded) + "\r\n";
    }
    return bytes;
}

// Each test gets its own temporary folder, which is removed when the fixture is destroyed, so the
// same file names can be reused across tests.
class CliHoursTest : public ::testing::Test {
public:
    // Writes the lines under name in the folder through writeDataFile and returns the full path
    // that is passed to the CLI. Writing the same name again replaces the earlier file.
    QString file(const QString& name, const QStringList& lines) {
        const QString path = m_folder.filePath(name);
        writeDataFile(path, lines);
        return path;
    }

private:
    QTemporaryDir m_folder;
};

} // namespace

// Checks the plain-text table, including header, rows and cumulative column, for the threshold
// that comes from the voltages, from --threshold and from the file's table.
TEST_F(CliHoursTest, TheTableAsText) {
    struct Case {
        const char* name;
        QStringList file;
        QStringList options;
        QString expected;
    };
    // The case of --threshold 14 shows the precedence: only the first day's 14 V span counts, so
    // the total drops to 12 h. The file's model, type and remarks still appear, because only the
    // threshold is replaced.
    const Case cases[] = {
        {"no table in the file: the initial threshold 13",
         voltageFile("ZR-30V"),
         {},
         QStringLiteral("閾値 13V  累積稼働時間 24.0H\n"
                        "日付            稼働時間  備考  累積稼働時間\n"
                        "2024年06月01日     12.0H               12.0H\n"
                        "2024年06月02日     12.0H               24.0H\n"
                        "2024年06月03日      0.0H               24.0H\n")},
        {"a threshold given",
         voltageFile("ZR-30V"),
         {"--threshold", "11"},
         QStringLiteral("閾値 11V  累積稼働時間 48.0H\n"
                        "日付            稼働時間  備考  累積稼働時間\n"
                        "2024年06月01日     24.0H               24.0H\n"
                        "2024年06月02日     24.0H               48.0H\n"
                        "2024年06月03日      0.0H               48.0H\n")},
        {"the file's table: its threshold, texts and remarks",
         voltageFile("ZR-30V", kTableLine),
         {},
         QStringLiteral("機種 EX200  型式 5B  備考 北工区\n"
                        "閾値 12.5V  累積稼働時間 24.0H\n"
                        "日付            稼働時間  備考  累積稼働時間\n"
                        "2024年06月01日     12.0H  点検         12.0H\n"
                        "2024年06月02日     12.0H               24.0H\n"
                        "2024年06月03日      0.0H  休み         24.0H\n")},
        {"a threshold given replaces the file's; the remarks stay",
         voltageFile("ZR-30V", kTableLine),
         {"--threshold", "14"},
         QStringLiteral("機種 EX200  型式 5B  備考 北工区\n"
                        "閾値 14V  累積稼働時間 12.0H\n"
                        "日付            稼働時間  備考  累積稼働時間\n"
                        "2024年06月01日     12.0H  点検         12.0H\n"
                        "2024年06月02日      0.0H               12.0H\n"
                        "2024年06月03日      0.0H  休み         12.0H\n")},
        {"a table in the file counts whatever the model",
         voltageFile("MT710-V", kTableLine),
         {},
         QStringLiteral("機種 EX200  型式 5B  備考 北工区\n"
                        "閾値 12.5V  累積稼働時間 24.0H\n"
                        "日付            稼働時間  備考  累積稼働時間\n"
                        "2024年06月01日     12.0H  点検         12.0H\n"
                        "2024年06月02日     12.0H               24.0H\n"
                        "2024年06月03日      0.0H  休み         24.0H\n")},
    };
    // SCOPED_TRACE puts the case name on any failure, since all cases share one loop body and one
    // file name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rewrites a.csv, so one run never sees the file of an earlier case.
        const CliRun run = runCli(QStringList{"hours", file("a.csv", c.file)} + c.options);
        // The error output is printed when the exit status is wrong, so that the failure shows
        // why.
        EXPECT_EQ(run.code, kExitSuccess) << run.err.toStdString();
        EXPECT_EQ(run.out, c.expected);
        EXPECT_EQ(run.err, QString());
    }
}

// The wording follows --lang, else the locale, dates included; the numbers and the csv and
// json output stay the same in both.
TEST_F(CliHoursTest, TheWordingFollowsLangOrTheLocale) {
    // One file with a table serves every case, so only the wording can differ between runs.
    const QString path = file("w.csv", voltageFile("ZR-30V", kTableLine));
    // Remarks and the model text come from the file and stay in Japanese, while the labels, dates
    // and weekday names change. The remark column widens with the English label, so the cumulative
    // values move right.
    const QString english = QStringLiteral("Model EX200  Type 5B  Remarks 北工区\n"
                                           "Threshold 12.5V  Total hours 24.0H\n"
                                           "Date            Hours  Remarks  Total hours\n"
                                           "Sat 2024-06-01  12.0H  点検           12.0H\n"
                                           "Sun 2024-06-02  12.0H                 24.0H\n"
                                           "Mon 2024-06-03   0.0H  休み           24.0H\n");
    const QString japaneseStart = QStringLiteral("機種 EX200  型式 5B  備考 北工区\n");
    // locale is put into LC_MESSAGES before the run. With no --lang, english says which output the
    // locale must give, and --lang overrides the locale in both directions.
    const struct {
        const char* name;
        QStringList options;
        const char* locale; // LC_MESSAGES for the run
        bool english;
    } cases[] = {
        {"--lang en", {"--lang", "en"}, "ja_JP.UTF-8", true},
        {"--lang=en before the command's own options",
         {"--lang=en", "--threshold", "12.5"},
         "ja_JP.UTF-8",
         true},
        {"--lang ja over an English locale", {"--lang", "ja"}, "en_US.UTF-8", false},
        {"an English locale", {}, "en_US.UTF-8", true},
        {"the C locale", {}, "C.UTF-8", true},
        {"a Japanese locale", {}, "ja_JP.UTF-8", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The variable is set in this process before runCli, so each case sees only its own
        // locale.
        qputenv("LC_MESSAGES", c.locale);
        const CliRun run = runCli(QStringList{"hours", path} + c.options);
        EXPECT_EQ(run.code, kExitSuccess) << run.err.toStdString();
        if (c.english)
            EXPECT_EQ(run.out, english);
        else
            EXPECT_TRUE(run.out.startsWith(japaneseStart)) << run.out.toStdString();
        // The csv header and its ISO dates are the same under every wording, so only the first
        // data row is checked here.
        const CliRun csv = runCli(QStringList{"hours", path, "--format", "csv"} + c.options);
        EXPECT_TRUE(
            csv.out.startsWith(QStringLiteral("date,hours,remark,cumulative\n2024-06-01,12.0,点検,12.0\n")))
            << csv.out.toStdString();
    }
    // Puts the environment back to a Japanese locale for the rejected --lang values below and for
    // the tests that run after this one.
    qputenv("LC_MESSAGES", "ja_JP.UTF-8");

    // An unknown language, a --lang with no value and an empty --lang= value must each give the
    // usage status and an error that names the option.
    for (const QStringList& bad :
         {QStringList{"--lang", "fr"}, QStringList{"--lang"}, QStringList{"--lang="}}) {
        const CliRun run = runCli(QStringList{"hours", path} + bad);
        EXPECT_EQ(run.code, kExitUsage) << bad.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("--lang"))) << run.err.toStdString();
    }
    // Sets the wording back to Japanese, since the English runs above could leave it in English
    // and later tests expect Japanese text.
    Texts::setWording(Wording::Japanese);
}

// A file read within the delay draws no bar, even on a terminal.
TEST_F(CliHoursTest, AQuickReadDrawsNothing) {
    const QString path = file("q.csv", voltageFile("ZR-30V"));
    // The hook marks standard error as a terminal, which is the case where a progress bar could be
    // drawn. A small file is read within the delay, so standard error must stay empty.
    const CliRun run = runCli({"hours", path}, [](CliContext& context) { context.errIsTerminal = true; });
    EXPECT_EQ(run.code, kExitSuccess);
    EXPECT_EQ(run.err, QString());
}

// A 24 V system peaks above 20 V: 26 V is the initial threshold.
TEST_F(CliHoursTest, ATwentyFourVoltRecordStartsAtTwentySixVolts) {
    // Replaces the 14 V sample with 27.5 V, which is the only value above 20 V. That gives a 26 V
    // initial threshold, and only the 06:00 to 18:00 span of the first day reaches it, 12 h in
    // total.
    QStringList lines = voltageFile("ZR-30V");
    for (QString& line : lines)
        if (line.endsWith(QLatin1String(",14"))) line.replace(QStringLiteral(",14"), QStringLiteral(",27.5"));
    const CliRun run = runCli({"hours", file("b.csv", lines)});
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("閾値 26V  累積稼働時間 12.0H\n")))
        << run.out.toStdString();
}

// The csv and json formats carry the same numbers as the text table for the file with a table:
// threshold 12.5, total 24 and the remarks 点検 and 休み on their days.
TEST_F(CliHoursTest, CsvAndJson) {
    const QString path = file("t.csv", voltageFile("ZR-30V", kTableLine));
    const CliRun csv = runCli({"hours", path, "--format", "csv"});
    EXPECT_EQ(csv.code, kExitSuccess);
    EXPECT_EQ(csv.out, QStringLiteral("date,hours,remark,cumulative\n"
                                      "2024-06-01,12.0,点検,12.0\n"
                                      "2024-06-02,12.0,,24.0\n"
                                      "2024-06-03,0.0,休み,24.0\n"));

    const CliRun json = runCli({"hours", path, "--format", "json"});
    EXPECT_EQ(json.code, kExitSuccess);
    // The output is parsed as one JSON object. If it does not parse, the object is empty and every
    // check after this fails instead of crashing.
    const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(root.value("threshold").toDouble(), 12.5);
    // total is the sum of the days, 12 + 12 + 0.
    EXPECT_EQ(root.value("total").toDouble(), 24.0);
    EXPECT_EQ(root.value("model").toString(), QStringLiteral("EX200"));
    EXPECT_EQ(root.value("type").toString(), QStringLiteral("5B"));
    EXPECT_EQ(root.value("note").toString(), QStringLiteral("北工区"));
    const QJsonArray days = root.value("days").toArray();
    ASSERT_EQ(days.size(), 3);
    EXPECT_EQ(days[0].toObject().value("date").toString(), QStringLiteral("2024-06-01"));
    EXPECT_EQ(days[0].toObject().value("hours").toDouble(), 12.0);
    EXPECT_EQ(days[0].toObject().value("remark").toString(), QStringLiteral("点検"));
    EXPECT_EQ(days[1].toObject().value("cumulative").toDouble(), 24.0);
}

// Hours are shown with one decimal as the table shows them; the cumulative column
// adds the exact hours, not the shown ones.
TEST_F(CliHoursTest, OneDecimalAndTheCumulativeOfTheExactHours) {
    // Has no date or count lines, only the model line, the separator and the heading, which shows
    // that these are enough for a record.
    const QStringList lines{QStringLiteral("ダウンロードデータ"), QStringLiteral("機種名,ZR-30V"),
                            QStringLiteral(",,"), QStringLiteral("番号,日時,電圧[V]"),
                            // 0:00-0:03 on each day: 0.05 hours a day.
                            QStringLiteral("1,2024/06/01,14"), QStringLiteral("2,2024/06/01 0:03:00,12"),
                            QStringLiteral("3,2024/06/02,14"), QStringLiteral("4,2024/06/02 0:03:00,12")};
    const CliRun run = runCli({"hours", file("c.csv", lines), "--format", "csv"});
    // Each day shows 0.05 h as 0.1. The second day's cumulative is 0.05 + 0.05 = 0.1 exactly, not
    // 0.2, the sum of the shown values.
    EXPECT_EQ(run.out, QStringLiteral("date,hours,remark,cumulative\n"
                                      "2024-06-01,0.1,,0.1\n"
                                      "2024-06-02,0.1,,0.1\n"));
}

// 57 minutes are 0.95 hours: shown as 1.0 in every format, and the last day's
// cumulative hours are the header's total.
TEST_F(CliHoursTest, HalvesRoundOnTheMinutesAndTheCumulativeEndsAtTheTotal) {
    // The first day has 14 V from 0:00 to 0:57, 57 minutes. The second has 14 V from 10:00 to
    // 23:39, 13 h 39 min = 13.65 h. The 12 V span from 23:39 to 23:59 is below the threshold.
    const QStringList lines{QStringLiteral("ダウンロードデータ"),
                            QStringLiteral("機種名,ZR-30V"),
                            QStringLiteral(",,"),
                            QStringLiteral("番号,日時,電圧[V]"),
                            QStringLiteral("1,2024/06/01,14"),
                            QStringLiteral("2,2024/06/01 0:57:00,12"),
                            QStringLiteral("3,2024/06/02 10:00:00,14"),
                            QStringLiteral("4,2024/06/02 23:39:00,12"),
                            QStringLiteral("5,2024/06/02 23:59:00,12")};
    const QString path = file("h.csv", lines);
    const CliRun csv = runCli({"hours", path, "--format", "csv"});
    // 0.95 rounds to 1.0 and 13.65 to 13.7, each on the exact minutes. The cumulative value is
    // 0.95 + 13.65 = 14.6, while the shown values would add up to 14.7.
    EXPECT_EQ(csv.out, QStringLiteral("date,hours,remark,cumulative\n"
                                      "2024-06-01,1.0,,1.0\n"
                                      "2024-06-02,13.7,,14.6\n"));
    const CliRun text = runCli({"hours", path});
    EXPECT_TRUE(text.out.contains(QStringLiteral("14.6H\n"))) << text.out.toStdString();
    const CliRun json = runCli({"hours", path, "--format", "json"});
    const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
    const QJsonArray days = root.value("days").toArray();
    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(days[0].toObject().value("hours").toDouble(), 1.0);
    // The json total and the last day's cumulative value must agree, both 14.6 here.
    EXPECT_EQ(days[1].toObject().value("cumulative").toDouble(), root.value("total").toDouble());
}

// A spreadsheet that saves the file again leaves ",," lines below the table: the
// days are those of the file without them, and a line with values but no time is
// a failure naming its line, never an empty table reported as success.
TEST_F(CliHoursTest, EmptyFieldLinesChangeNothingAndATimelessLineFails) {
    // The first day has 08:00 to 10:00 at 14 V, 2 h. The second has 09:00 to 09:30, 0.5 h. Total
    // 2.5 h.
    const QStringList lines{QStringLiteral("ダウンロードデータ"),
                            QStringLiteral("機種名,ZR-30V"),
                            QStringLiteral(",,"),
                            QStringLiteral("番号,日時,電圧[V]"),
                            QStringLiteral("1,2024/06/01 08:00:00,14"),
                            QStringLiteral("2,2024/06/01 10:00:00,12"),
                            QStringLiteral("3,2024/06/02 09:00:00,14"),
                            QStringLiteral("4,2024/06/02 09:30:00,12")};
    const CliRun plain = runCli({"hours", file("plain.csv", lines)});
    // Two ",," lines and an empty line after the data, as a spreadsheet may leave them, must
    // change neither the status nor any output character.
    const CliRun trailing = runCli({"hours", file("trailing.csv", lines + QStringList{",,", ",,", ""})});
    EXPECT_EQ(plain.code, 0);
    EXPECT_EQ(trailing.code, 0);
    EXPECT_TRUE(plain.out.contains(QStringLiteral("2.5H"))) << plain.out.toStdString();
    EXPECT_EQ(trailing.out, plain.out);

    const QString timeless = file("timeless.csv", lines + QStringList{QStringLiteral("5,,14")});
    const CliRun failed = runCli({"hours", timeless});
    EXPECT_EQ(failed.code, kExitFileFailure);
    EXPECT_EQ(failed.out, QString());
    // The message names the command, the path and the line number, and there is no standard
    // output, so no partial table is printed.
    EXPECT_TRUE(failed.err.startsWith(QStringLiteral("talix-cli hours: ") + timeless +
                                      QStringLiteral(": line 9: values without a time")))
        << failed.err.toStdString();
}

// Damaged data lines are left out and named on standard error; the table covers
// the other lines and the exit status says that lines were left out. The data
// lines of voltageFile are lines 11 to 15.
TEST_F(CliHoursTest, DamagedDataLinesAreLeftOutAndNamed) {
    const auto withLine = [](int line, const QString& text) {
        QStringList lines = voltageFile(QStringLiteral("ZR-30V"));
        lines[line - 1] = text;
        return lines;
    };
    QStringList manyBad = voltageFile(QStringLiteral("ZR-30V"));
    for (int i = 0; i < 7; ++i)
        manyBad << QStringLiteral("%1,2024/06/03 0%1:00:00,x").arg(i);
    QByteArray cut = cp932Bytes(voltageFile(QStringLiteral("ZR-30V")));
    // Drops the last four bytes, so the final data line loses its CRLF and the reader sees a line
    // that is cut short.
    cut.chop(4); // "2024/06/03,1" of the last line
    const struct {
        const char* name;
        QByteArray bytes;
        QStringList warning;
    } cases[] = {
        {"letters in a value",
         cp932Bytes(withLine(14, QStringLiteral("4,2024/06/02 12:00:00,1x3.5"))),
         {QStringLiteral("1 damaged data line(s) were left out:"),
          QStringLiteral("  Line 14: A value is not a number")}},
        {"a value missing",
         cp932Bytes(withLine(14, QStringLiteral("4,2024/06/02 12:00:00"))),
         {QStringLiteral("1 damaged data line(s) were left out:"),
          QStringLiteral("  Line 14: Value fields are missing")}},
        {"cut inside the last line",
         cut,
         {QStringLiteral("1 damaged data line(s) were left out:"),
          QStringLiteral("  Line 15: The line is cut short (it has no line end)")}},
        {"seven damaged lines",
         cp932Bytes(manyBad),
         {QStringLiteral("7 damaged data line(s) were left out:"),
          QStringLiteral("  Line 16: A value is not a number"),
          QStringLiteral("  Line 17: A value is not a number"),
          QStringLiteral("  Line 18: A value is not a number"),
          QStringLiteral("  Line 19: A value is not a number"),
          QStringLiteral("  Line 20: A value is not a number"), QStringLiteral("  and 2 more")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is first created through file(), then overwritten with the case's raw bytes.
        // This way the bytes are written exactly as given, including a cut line end.
        const QString path = file(QStringLiteral("d.csv"), {});
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The write must take all the bytes, or the case would test a file other than the one
        // meant.
        ASSERT_EQ(out.write(c.bytes), c.bytes.size());
        out.close();
        const CliRun run = runCli({"hours", path, "--lang", "en"});
        // Lines were left out, so the status is kExitLinesLeftOut rather than success, even though
        // a table with Total is still printed.
        EXPECT_EQ(run.code, kExitLinesLeftOut);
        EXPECT_TRUE(run.out.contains(QStringLiteral("Total"))) << run.out.toStdString();
        QStringList expected = c.warning;
        // Only the first warning line carries the path prefix. The line details and the "and N
        // more" line follow unprefixed.
        expected[0].prepend(path + QStringLiteral(": "));
        EXPECT_EQ(run.errLines(), expected) << run.err.toStdString();
    }
}

// The information lines: a file without data points is no record; a threshold
// that is not a number, or none of a voltage logger, gives way to the initial one
// with a warning, as if the file had none.
TEST_F(CliHoursTest, DamagedInformationLines) {
    // The heading rows without samples. mid(3) keeps only the 番号/日時 heading line, so both cases
    // give no data points.
    const QStringList heading{QStringLiteral("ダウンロードデータ"), QStringLiteral("機種名,ZR-30V"),
                              QStringLiteral(",,"), QStringLiteral("番号,日時,電圧[V]")};
    // Builds the plain voltage file with a table line whose threshold field is the given text, and
    // the remark fields left empty.
    const auto withThreshold = [](const QString& threshold) {
        return voltageFile(QStringLiteral("ZR-30V"),
                           QStringLiteral("稼働表,機種,EX200,型式,5B,備考,北工区,閾値,") + threshold +
                               QLatin1Char(','));
    };
    // %1 is the threshold text exactly as the file holds it, so an empty threshold gives empty
    // parentheses.
    const QString fellBack = QStringLiteral(
        ": The operating table's threshold (%1) cannot be used; the default 13 V is used instead");
    const struct {
        const char* name;
        QStringList lines;
        int code;
        QString out; // a part of it
        QString err; // after the path; empty: nothing
    } cases[] = {
        {"information and heading, no data",
         heading,
         kExitNothingRecorded,
         {},
         QStringLiteral(": no data points")},
        {"the heading alone", heading.mid(3), kExitNothingRecorded, {}, QStringLiteral(": no data points")},
        {"a threshold of letters", withThreshold(QStringLiteral("abc")), kExitSuccess,
         QStringLiteral("Threshold 13V  Total"), fellBack.arg(QStringLiteral("abc"))},
        {"NaN", withThreshold(QStringLiteral("NaN")), kExitSuccess, QStringLiteral("Threshold 13V"),
         fellBack.arg(QStringLiteral("NaN"))},
        {"below 0 V", withThreshold(QStringLiteral("-5")), kExitSuccess, QStringLiteral("Threshold 13V"),
         fellBack.arg(QStringLiteral("-5"))},
        {"beyond the logger's range", withThreshold(QStringLiteral("1e308")), kExitSuccess,
         QStringLiteral("Threshold 13V"), fellBack.arg(QStringLiteral("1e308"))},
        {"an empty threshold", withThreshold(QString()), kExitSuccess, QStringLiteral("Threshold 13V"),
         fellBack.arg(QString())},
        {"a sound threshold",
         withThreshold(QStringLiteral("12.5")),
         kExitSuccess,
         QStringLiteral("Threshold 12.5V"),
         {}},
    };
    // The fallback cases still succeed with a 13 V table, and their warning is checked only as a
    // part of standard error after the path.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = file(QStringLiteral("i.csv"), c.lines);
        const CliRun run = runCli({"hours", path, "--lang", "en"});
        EXPECT_EQ(run.code, c.code);
        EXPECT_TRUE(run.out.contains(c.out)) << run.out.toStdString();
        // A failing case must print no table at all. An empty c.out is contained in any output, so
        // this check carries the test for those cases.
        if (c.code != kExitSuccess) {
            EXPECT_EQ(run.out, QString());
        }
        if (c.err.isEmpty()) {
            EXPECT_EQ(run.err, QString());
        } else {
            EXPECT_TRUE(run.err.contains(path + c.err)) << run.err.toStdString();
        }
    }
}

TEST_F(CliHoursTest, FilesThatGiveNoTable) {
    struct Case {
        const char* name;
        QString path;
        QString reason;
    };
    // A temperature heading from a model that is not a voltage logger. Without the model line it
    // is also used for the case of a record without a model name.
    const QStringList temperature{QStringLiteral("ダウンロードデータ"), QStringLiteral("機種名,MT820-TH"),
                                  QStringLiteral(",,"), QStringLiteral("番号,日時,温度[℃]"),
                                  QStringLiteral("1,2024/06/01,21.5")};
    const QStringList badTime{QStringLiteral("番号,日時,電圧[V]"), QStringLiteral("1,2024/06/01,12"),
                              QStringLiteral("2,yesterday,12")};
    // The missing path is an existing file's name with a suffix added, so it lies in the test
    // folder but was never written.
    const Case cases[] = {
        {"missing", file("x.csv", {}) + QStringLiteral(".gone.csv"),
         QStringLiteral(
             ": cannot be read (missing, not a regular file, or not permitted) (ファイル開けませんでした)")},
        {"not a .csv name", file("x.txt", voltageFile("ZR-30V")),
         QStringLiteral(": the name does not hold .csv")},
        {"no heading line", file("h.csv", {QStringLiteral("a,b"), QStringLiteral("1,2")}),
         QStringLiteral(": no heading line with 番号 and 日時")},
        {"a time that is not a date", file("t.csv", badTime),
         QStringLiteral(": line 3: a time that is not a date")},
        {"a temperature record", file("m.csv", temperature),
         QStringLiteral(": a record of the MT820-TH has no operating-time table")},
        // No model line: the default model of a record is never named as the file's.
        {"a record without a model name", file("n.csv", temperature.mid(2)),
         QStringLiteral(": a record without a model name has no operating-time table")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = runCli({"hours", c.path});
        EXPECT_EQ(run.code, kExitFileFailure);
        EXPECT_EQ(run.out, QString());
        // Each failure must give exactly one error line, with no warnings ahead of the reason.
        ASSERT_EQ(run.errLines().size(), 1);
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("talix-cli hours: ") + c.path + c.reason))
            << run.err.toStdString();
    }
}

} // namespace talix::test
