// The printed pages, read back from PDF files: rows per page, the heading on
// every page, page numbers only on printouts of more than one page, cut cells
// and the parts a window prints one at a time.
#include "pdf_text.h"

#include "opetime/ope_time_test_data.h"
#include "support/small_data_sets.h"

#include "core/texts.h"
#include "opetime/operating_time.h"
#include "print/page_geometry.h"
#include "print/table_printout.h"

#include <QBuffer>

#include <QFontMetricsF>
#include <QImage>
#include <QPdfWriter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>

namespace talix {
namespace {

using test::linesOf;

class PrintoutPagesTest : public ::testing::Test {
protected:
    // Pages are read back by running pdftotext over the written PDF, so without it the whole
    // fixture is skipped rather than failed.
    void SetUp() override {
        if (!test::havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
        ASSERT_TRUE(m_folder.isValid());
    }
    QStringList print(Printout& printout) {
        // A failed print gives an empty list after a recorded failure, so the callers' ASSERTs on
        // page counts stop the case instead of indexing missing pages.
        const std::optional<QStringList> pages = test::printedPages(printout, m_folder);
        EXPECT_TRUE(pages.has_value());
        return pages.value_or(QStringList());
    }
    // Holds the PDFs written by print; QTemporaryDir removes it with the fixture.
    QTemporaryDir m_folder;
};

// The numbers of the rows found on a page, by a pattern whose first capture is the number.
std::vector<int> rowsOn(const QString& page, const QRegularExpression& row) {
    std::vector<int> rows;
    for (const QString& line : linesOf(page)) {
        const QRegularExpressionMatch m = row.match(line);
        if (m.hasMatch()) rows.push_back(m.captured(1).toInt());
    }
    return rows;
}

// Rows that fit below a position: a row fits while its bottom stays on the page.
int rowsBelow(double position, double rowHeight, double bottomEdge) {
    // Example: with 100 units left below position and rows 12 high, 100/12 = 8.33 floors to 8
    // rows, because a ninth row's bottom would pass bottomEdge.
    return static_cast<int>(std::floor((bottomEdge - position) / rowHeight));
}

// Numbered lines such as "情報 1", so a test can find the information's first line and count how
// many lines it takes.
QStringList informationOf(int lines) {
    QStringList information;
    for (int i = 1; i <= lines; ++i)
        information << QStringLiteral("情報 %1").arg(i);
    return information;
}

TEST_F(PrintoutPagesTest, ListRowsFillThePagesUnderTheHeading) {
    const PageGeometry page = PageGeometry::a4();
    const double lh = page.lineHeight();
    // Matches a list row: its number as capture 1, then a date and time from the 2000s; heading,
    // information and page-number lines do not match.
    const QRegularExpression row(QStringLiteral("^(\\d+)\\s+20\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d\\s"));
    // The second and third cases sit on the edge: the first row starts below one information line,
    // a 5-unit gap and the heading, so one row more than fits forces a second page.
    const struct {
        const char* name;
        int points;
        int informationLines;
    } cases[] = {
        {"a few points: one page", 5, 3},
        {"one page exactly full", rowsBelow(page.top() + 5 + 2 * lh, lh, page.bottomEdge()), 1},
        {"one more row: two pages", rowsBelow(page.top() + 5 + 2 * lh, lh, page.bottomEdge()) + 1, 1},
        {"many points: several pages", 300, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto data = test::makeSeries(c.points, makeDayNumber(2024, 6, 1), ChannelKind::kTemperatureC);
        const auto printout = makeListPrintout(*data, 1, c.points, informationOf(c.informationLines));
        const QStringList pages = print(*printout);
        ASSERT_FALSE(pages.isEmpty());
        EXPECT_EQ(printout->pageCount(), pages.size());
        EXPECT_EQ(printout->percent(), 100);

        // The first page loses height to the information lines, the 5-unit gap and the heading
        // line above its first row.
        const double firstRowTop = page.top() + c.informationLines * lh + 5 + lh;
        const int firstPageRows = rowsBelow(firstRowTop, lh, page.bottomEdge());
        const int fullPageRows = page.rowsPerPage(lh);
        // Example: if 50 rows fit on the first page and 55 on the others, 300 points give 2 + (300
        // - 50 - 1) / 55 = 6 pages; the -1 keeps an exactly full last page from adding an empty
        // one.
        const int expectedPages =
            c.points <= firstPageRows ? 1 : 2 + (c.points - firstPageRows - 1) / fullPageRows;
        ASSERT_EQ(pages.size(), expectedPages);

        int next = 1;
        for (int p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE(testing::Message() << "page " << p + 1);
            const QStringList lines = linesOf(pages[p]);
            // Every page repeats the column heading exactly once, recognised by its first,
            // date-time and last column names.
            const int headings =
                static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const QString& l) {
                    return l.startsWith(Texts::numberName()) && l.contains(Texts::dateTimeName()) &&
                           l.endsWith(Texts::remarksName());
                }));
            EXPECT_EQ(headings, 1);
            // The information is printed only above the first page's table.
            EXPECT_EQ(lines.constFirst().startsWith(QStringLiteral("情報 1")),
                      p == 0 && c.informationLines > 0);
            const std::vector<int> rows = rowsOn(pages[p], row);
            // Later pages take full pages of rows until the remainder, counted from next, the
            // number of the first row not yet seen.
            const int expectedRows =
                p == 0 ? std::min(c.points, firstPageRows) : std::min(fullPageRows, c.points - next + 1);
            ASSERT_EQ(static_cast<int>(rows.size()), expectedRows);
            // Rows must continue across pages with no number skipped or repeated.
            for (const int r : rows)
                EXPECT_EQ(r, next++);
            // The foot carries the page number only when there are several pages.
            if (pages.size() > 1) {
                EXPECT_EQ(lines.constLast(), QString::number(p + 1));
            } else {
                // A single page has no page number, so its last line is the last data row.
                EXPECT_TRUE(row.match(lines.constLast()).hasMatch());
            }
        }
        // After all pages, next has passed every point exactly once.
        EXPECT_EQ(next, c.points + 1);
    }
}

// Each day is 14 V for 12.5 hours, 06:00 to 18:30, hence the 12.5H in every row's pattern.
TEST_F(PrintoutPagesTest, DayRowsWithTheirDatesHoursAndCutRemarks) {
    // 40 days; 12 V with 14 V from 06:00 to 18:30 every day.
    std::vector<test::Sample> samples;
    for (int d = 0; d < 40; ++d) {
        samples.push_back({test::at(d, 0), 12.0});
        samples.push_back({test::at(d, 6), 14.0});
        samples.push_back({test::at(d, 18, 30), 12.0});
    }
    const auto data = test::voltageRecord(samples);
    OperatingTime model;
    model.setDataSet(*data);
    const QString remark = QStringLiteral("点検整備完了報告");
    // A remark too wide for its cell, so the printout has to cut it.
    model.oneDay(3)->setRef(remark);

    const PageGeometry page = PageGeometry::a4();
    const double rh = page.dayRowHeight();
    const auto printout = makeOperatingTimePrintout(*data, model, 2, 36, informationOf(2));
    const QStringList pages = print(*printout);
    ASSERT_GE(pages.size(), 2);
    EXPECT_EQ(pages.size(), printout->pageCount());

    // Capture 2 is whatever stands after the hours, where a remark would print.
    const QRegularExpression row(QStringLiteral("^2024年0[34]月(\\d\\d)日\\s+12\\.5H(.*)$"));
    const int fullPageRows = page.rowsPerPage(rh);
    // Two lines of information and the totals' line.
    const int firstPageRows = rowsBelow(page.top() + 3 * page.lineHeight() + 5 + rh, rh, page.bottomEdge());
    int printedDays = 0;
    QString printedRemark;
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(testing::Message() << "page " << p + 1);
        const QStringList lines = linesOf(pages[p]);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const QString& l) {
                                    return l.startsWith(Texts::dateHeading()) &&
                                           l.contains(Texts::operatingStateTitle()) &&
                                           l.endsWith(Texts::remarksName());
                                }),
                  1);
        int rows = 0;
        for (const QString& line : lines) {
            const QRegularExpressionMatch m = row.match(line);
            if (!m.hasMatch()) continue;
            ++rows;
            // Only the day with a remark gives a non-empty capture; it is kept to check the cut
            // below.
            if (!m.captured(2).trimmed().isEmpty()) printedRemark = m.captured(2).trimmed();
        }
        // The last page only takes the remainder, so only the first page and the full pages
        // between are counted exactly.
        if (p == 0) {
            EXPECT_EQ(rows, firstPageRows);
        } else if (p + 1 < pages.size()) {
            EXPECT_EQ(rows, fullPageRows);
        }
        printedDays += rows;
        // There are at least two pages, so every page ends with its number.
        EXPECT_EQ(lines.constLast(), QString::number(p + 1));
    }
    // Days 2 to 36 inclusive are 35 days.
    EXPECT_EQ(printedDays, 35);

    // The remark is cut to the longest leading part narrower than 19 mm.
    ASSERT_FALSE(printedRemark.isEmpty());
    ASSERT_TRUE(remark.startsWith(printedRemark));
    ASSERT_LT(printedRemark.size(), remark.size());
    // The width is measured with the printout's own font at the resolution of a PDF writer, as the
    // page was laid out.
    QBuffer buffer;
    const std::unique_ptr<QPdfWriter> writer = makePdfWriter(buffer);
    const QFontMetricsF metrics(printoutFont(), writer.get());
    // Converts dots to millimetres: logical dots per inch over 25.4 mm per inch.
    const double dotsPerMm = writer->logicalDpiX() / 25.4;
    EXPECT_LT(metrics.horizontalAdvance(printedRemark) / dotsPerMm, 19.0);
    // The cut is the longest that fits: one character more would reach 19 mm.
    EXPECT_GE(metrics.horizontalAdvance(remark.left(printedRemark.size() + 1)) / dotsPerMm, 19.0);
}

// The threshold and the total hours of the whole table stand under the information, in
// the wording of the interface, as do the dates.
TEST_F(PrintoutPagesTest, TheThresholdAndTheTotalHoursStandUnderTheInformation) {
    std::vector<test::Sample> samples;
    for (int d = 0; d < 4; ++d) {
        samples.push_back({test::at(d, 0), 12.0});
        samples.push_back({test::at(d, 6), 14.0});
        samples.push_back({test::at(d, 18, 30), 12.0});
    }
    const auto data = test::voltageRecord(samples);
    OperatingTime model;
    // The threshold is set before the data, so the hours are reckoned against 13.5 V.
    model.setThreshold(13.5);
    model.setDataSet(*data);
    const struct {
        Wording wording;
        const char* totals;
        const char* firstDay;
    } cases[] = {
        {Wording::Japanese, "閾値 13.5V  累積稼働時間 50.0H", "2024年03月02日"},
        {Wording::English, "Threshold 13.5V  Total hours 50.0H", "Sat 2024-03-02"},
    };
    for (const auto& c : cases) {
        // The scope switches the interface wording only for this case, so the other case still
        // sees its own language.
        const Texts::WordingScope wording(c.wording);
        const auto printout = makeOperatingTimePrintout(*data, model, 1, 2, informationOf(1));
        const QStringList pages = print(*printout);
        ASSERT_EQ(pages.size(), 1);
        const QStringList lines = linesOf(pages[0]);
        ASSERT_GE(lines.size(), 4);
        EXPECT_EQ(lines[0], QStringLiteral("情報 1"));
        // Four days of 12.5 hours give 50.0H for the whole table, although only days 1 and 2 are
        // printed; simplified ignores the layout's spacing.
        EXPECT_EQ(lines[1].simplified(), QString::fromUtf8(c.totals).simplified()); // spaced as laid out
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) {
            return l.startsWith(QString::fromUtf8(c.firstDay));
        })) << pages[0].toStdString();
    }
}

TEST_F(PrintoutPagesTest, PartsOfAtMostSomeHundredRows) {
    // Two full parts and 50 rows left over should print in three parts.
    const int points = 2 * TablePrintout::kRowsPerPart + 50;
    const auto data = test::makeSeries(points, makeDayNumber(2024, 6, 1), ChannelKind::kTemperatureC);
    const auto printout = makeListPrintout(*data, 1, points, {});
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    const std::unique_ptr<QPdfWriter> writer = makePdfWriter(buffer);
    ASSERT_TRUE(printout->begin(*writer));
    // begin is counted as the first part; each printNext that returns true adds one more.
    int parts = 1;
    int lastPercent = printout->percent();
    while (printout->printNext()) {
        ++parts;
        // The reported percent never falls back while parts print, and never passes 100.
        EXPECT_GE(printout->percent(), lastPercent);
        EXPECT_LE(printout->percent(), 100);
        lastPercent = printout->percent();
    }
    EXPECT_EQ(parts, 3);
    EXPECT_TRUE(printout->finish());
    EXPECT_EQ(printout->percent(), 100);
    // The estimate adds one page to the rows divided by a full page's rows.
    EXPECT_EQ(printout->estimatedPages(PageGeometry::a4()),
              1 + points / PageGeometry::a4().rowsPerPage(PageGeometry::a4().lineHeight()));
}

TEST_F(PrintoutPagesTest, TheGraphIsDrawnAtItsFixedSizeBelowTheInformation) {
    QSize drawn;
    int dotsPerMeter = 0;
    const auto printout = makeGraphPrintout(
        [&](QImage& image) {
            drawn = image.size();
            dotsPerMeter = image.dotsPerMeterX();
            image.fill(Qt::black);
        },
        informationOf(2));
    const QStringList pages = print(*printout);
    ASSERT_EQ(pages.size(), 1);
    // The graph is an image, so pdftotext reads only the two information lines.
    EXPECT_EQ(linesOf(pages[0]), QStringList({QStringLiteral("情報 1"), QStringLiteral("情報 2")}));
    // A4 is 210 mm wide: 10500 twips, capped at 9500 (167.6 mm), three quarters high.
    const double inches = 9500.0 / 1440.0;
    // Width in dots: inches times dots per metre times 0.0254 metres per inch; 1 dot of slack
    // allows for rounding.
    EXPECT_NEAR(drawn.width(), inches * dotsPerMeter * 0.0254, 1.0);
    EXPECT_NEAR(drawn.height(), 0.75 * drawn.width(), 1.0);
    EXPECT_EQ(printout->percent(), 100);
}

} // namespace
} // namespace talix
