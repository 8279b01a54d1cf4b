// talix-cli report: the demo logger's download printed to PDF by the program
// itself (it needs the graphical application object), read back as text.
#include "print/pdf_text.h"
#include "cli_device_fixture.h"

#include "cli/cli_result.h"
#include "support/file_size_limit.h"
#include "support/qt_print_to.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace talix::test {
namespace {

class CliReportTest : public CliDeviceTest {
protected:
    // The order matters: the skip comes before the logger starts, and the download is asserted, so
    // no test ever runs without the record in place.
    void SetUp() override {
        if (!havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
        startLogger(true);
        m_record = path(QStringLiteral("engine.csv"));
        // A failed download stops the test here in SetUp, before any report is tried.
        ASSERT_EQ(runDemo({"download", "--demo", "-o", m_record}).code, kExitSuccess);
    }
    const QString& record() const { return m_record; }

private:
    // Path of the downloaded CSV. It is set once in SetUp and printed by every test below.
    QString m_record;
};

// Cross-checks two outputs of the same record. The hours listing is parsed first, then each of its
// day and hours pairs must appear as exactly one row of the PDF's text.
TEST_F(CliReportTest, TheOperatingTimePrintoutHoldsEveryDayAsHoursListsIt) {
    const CliRun hours = runCli({"hours", record()});
    ASSERT_EQ(hours.code, kExitSuccess) << hours.err.toStdString();
    // Captures a date such as 2024年05月21日 and a one-decimal hours value ending in H at the start
    // of a line; lines that do not begin this way are skipped.
    const QRegularExpression day(QStringLiteral("^(\\d{4}年\\d\\d月\\d\\d日)\\s+(\\d+\\.\\dH)"));
    std::vector<std::pair<QString, QString>> days;
    for (const QString& line : hours.out.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = day.match(line);
        if (m.hasMatch()) days.emplace_back(m.captured(1), m.captured(2));
    }
    // 21 to 31 May is 11 days and 1 to 11 June another 11, so 22.
    ASSERT_EQ(days.size(), 22u); // 21 May to 11 June

    // The voltage logger's record prints its operating-time table by default.
    const QString out = path(QStringLiteral("hours"));
    // The report runs as its own process through runCliProcess, since printing needs the graphical
    // application object. The name is given without an extension.
    const CliRun run = runCliProcess({"report", record(), "--pdf", out});
    ASSERT_EQ(run.code, kExitSuccess) << run.err.toStdString();
    // A name without an extension gets .pdf added, so the file read back is out plus ".pdf".
    const std::optional<QStringList> pages = pdfPages(out + QStringLiteral(".pdf"));
    ASSERT_TRUE(pages.has_value());
    // The single stdout line names the file and a page count, which must equal the pages actually
    // read back.
    EXPECT_EQ(run.out, out + QStringLiteral(".pdf: %1 pages\n").arg(pages->size()));
    ASSERT_GE(pages->size(), 2);
    // Pages are joined and split again into lines, so a day's row is found whichever page it falls
    // on.
    const QStringList lines = linesOf(pages->join(QLatin1Char('\n')));
    for (const auto& [date, hoursText] : days) {
        SCOPED_TRACE(date.toStdString());
        // Date and hours are escaped as literals. The trailing (\s|$) stops the hours from
        // matching only the start of a longer token.
        const QRegularExpression row(QLatin1Char('^') + QRegularExpression::escape(date) +
                                     QStringLiteral("\\s+") + QRegularExpression::escape(hoursText) +
                                     QStringLiteral("(\\s|$)"));
        // Exactly one row per day: a missing or doubled day fails under the date given to
        // SCOPED_TRACE.
        EXPECT_EQ(lines.filter(row).size(), 1);
    }
    // The printout also carries the record's last recording time, the same time the list test
    // finds at point 30000.
    EXPECT_TRUE(lines.contains(QStringLiteral("最終記録日時 2024/06/11 12:00:00")));
}

// --what picks one part of the report. --from 30000 narrows the list to the record's last point,
// so it fits on one page.
TEST_F(CliReportTest, ListAndGraphOfAChosenRange) {
    // An upper-case .PDF extension is kept as given and no second .pdf is added, as the page line
    // and pdfPages(list) both show.
    const QString list = path(QStringLiteral("list.PDF"));
    const CliRun run =
        runCliProcess({"report", record(), "--pdf", list, "--what", "list", "--from", "30000"});
    ASSERT_EQ(run.code, kExitSuccess) << run.err.toStdString();
    EXPECT_EQ(run.out, list + QStringLiteral(": 1 page\n"));
    const std::optional<QStringList> pages = pdfPages(list);
    ASSERT_TRUE(pages.has_value());
    const QStringList lines = linesOf(pages->join(QLatin1Char('\n')));
    // Point 30000 is the last one; the range refusals in a later test give the points as 1 to
    // 30000.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^30000\\s+2024/06/11 12:00:00\\s"))).size(), 1);
    // Only one numbered row appears at all, because the range starts at the last point.
    EXPECT_TRUE(lines.filter(QRegularExpression(QStringLiteral("^\\d+\\s+20\\d\\d/"))).size() == 1);

    const QString graph = path(QStringLiteral("graph.pdf"));
    // The graph has no text to compare, so only the exit code and the one-page line are checked.
    const CliRun drawn = runCliProcess({"report", record(), "--pdf", graph, "--what", "graph"});
    EXPECT_EQ(drawn.code, kExitSuccess) << drawn.err.toStdString();
    EXPECT_EQ(drawn.out, graph + QStringLiteral(": 1 page\n"));
}

// A disk that fills up before the printout's last bytes are written: no file
// takes the previous one's place, and the run fails.
TEST_F(CliReportTest, AFullDiskKeepsThePreviousFile) {
    // A small first printout, points up to 20, gives the size the limit is derived from.
    const QString out = path(QStringLiteral("list.pdf"));
    const QStringList words{"report", record(), "--pdf", out, "--what", "list", "--to", "20"};
    ASSERT_EQ(runCliProcess(words).code, kExitSuccess);
    const qint64 size = QFileInfo(out).size();
    // Over 100 bytes, so size - 50 stays a positive limit below the file's length.
    ASSERT_GT(size, 100);
    // The good PDF is replaced by a one-line text file, so the last check can tell the old file
    // from any new printout.
    writeDataFile(out, {QStringLiteral("previous")});

    CliRun run;
    {
        // Caps the file size 50 bytes below what the printout needs; a 4000-byte PDF, for example,
        // gets a 3950-byte cap. The limit object lives only within these braces, around the one
        // run.
        const FileSizeLimit fullDisk(static_cast<rlim_t>(size - 50));
        run = runCliProcess(words);
    }
    // A write cut short is a file failure with nothing on stdout, so no page line is printed for
    // an unfinished PDF.
    EXPECT_EQ(run.code, kExitFileFailure) << run.err.toStdString();
    EXPECT_EQ(run.out, QString());
    // The old content survives, so the cut-short printout never took the target's place.
    EXPECT_EQ(readDataFileLines(out), QStringList{QStringLiteral("previous")});
}

// Every case is refused before a PDF exists, so neither output path may exist afterwards.
TEST_F(CliReportTest, ChoicesOutsideTheRecordAndUnreadableFiles) {
    const QString out = path(QStringLiteral("x.pdf"));
    const QString bad = path(QStringLiteral("bad.csv"));
    // A text file without the record's layout, which must be refused as unreadable.
    writeDataFile(bad, {QStringLiteral("no data file")});
    const QString missingFolderPdf = path(QStringLiteral("not-there/x.pdf"));
    const struct {
        const char* name;
        QStringList words;
        int code;
        // part only has to be contained in stderr; the unreadable case checks just the "path: "
        // prefix, not the reason after it.
        QString part;
    } cases[] = {
        {"a point after the last",
         {"report", record(), "--pdf", out, "--what", "list", "--to", "30001"},
         kExitUsage,
         QStringLiteral("--to 30001 is out of range: the points of %1 run from 1 to 30000").arg(record())},
        {"a day before the first",
         {"report", record(), "--pdf", out, "--from", "-1"},
         kExitUsage,
         QStringLiteral("the days of %1 run from 0 to 21").arg(record())},
        {"start after end",
         {"report", record(), "--pdf", out, "--from", "5", "--to", "4"},
         kExitUsage,
         QStringLiteral("--from 5 lies after --to 4")},
        {"no --pdf", {"report", record()}, kExitUsage, QStringLiteral("--pdf FILE.pdf is required")},
        {"an unreadable file", {"report", bad, "--pdf", out}, kExitFileFailure, bad + QStringLiteral(": ")},
        {"a PDF in a folder that is not there",
         {"report", record(), "--pdf", missingFolderPdf},
         kExitFileFailure,
         missingFolderPdf + QStringLiteral(": cannot be written")},
    };
    // Without --what list, --from and --to count days of the record, 0 to 21 for its 22 days. With
    // list they count points, 1 to 30000.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = runCliProcess(c.words);
        EXPECT_EQ(run.code, c.code);
        EXPECT_TRUE(run.err.contains(c.part)) << run.err.toStdString();
        // Checked after every case, so a file left by one case would also fail all the cases after
        // it.
        EXPECT_FALSE(QFileInfo::exists(out));
        EXPECT_FALSE(QFileInfo::exists(missingFolderPdf));
    }
}

// A file whose damaged lines were left out is printed with the others and told;
// a file without data points prints nothing.
TEST_F(CliReportTest, DamagedAndEmptyFilesAreToldNotPrintedAsSound) {
    // A two-line heading for a temperature logger. These files are built by hand and hold none of
    // the demo data.
    const QStringList heading{QStringLiteral("機種名,MT820-TH"), QStringLiteral("番号,日時,温度[℃]")};
    const QString damaged = path(QStringLiteral("damaged.csv"));
    // The file's fourth line, after the heading and point 1, holds 2l.5, with the letter l where a
    // digit belongs.
    writeDataFile(damaged, heading + QStringList{QStringLiteral("1,2024/06/01 0:00:00,21.5"),
                                                 QStringLiteral("2,2024/06/01 0:01:00,2l.5"),
                                                 QStringLiteral("3,2024/06/01 0:02:00,22")});
    const QString empty = path(QStringLiteral("empty.csv"));
    // Only the heading: the file is readable but has no data points.
    writeDataFile(empty, heading);
    const struct {
        const char* name;
        QString file;
        int code;
        QString err;
        // Whether a PDF is expected to exist after the run.
        bool printed;
    } cases[] = {
        {"a value with a letter", damaged, kExitLinesLeftOut,
         QStringLiteral("  Line 4: A value is not a number"), true},
        {"no data points", empty, kExitNothingRecorded, empty + QStringLiteral(": no data points"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = path(QStringLiteral("r.pdf"));
        // Both cases share one output path. Removing it first keeps the damaged case's PDF from
        // leaking into the empty case's check.
        QFile::remove(out);
        // --lang en gives English messages, matching the expected texts.
        const CliRun run = runCliProcess({"report", c.file, "--pdf", out, "--lang", "en"});
        EXPECT_EQ(run.code, c.code);
        EXPECT_TRUE(run.err.contains(c.err)) << run.err.toStdString();
        // The damaged file still prints, with its own exit code telling of the line left out; the
        // empty one prints nothing.
        EXPECT_EQ(QFileInfo::exists(out), c.printed);
    }
}

} // namespace
} // namespace talix::test
