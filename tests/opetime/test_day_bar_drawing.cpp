// The day bar drawn into images: where the black boxes and the frame fall.
#include "ope_time_test_data.h"
#include "opetime/operating_time.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using talix::OperatingTime;
using talix::test::at;
using talix::test::Sample;
using talix::test::voltageRecord;

namespace {

// At 144 dots per inch one twip is 0.1 pixel: the side margins are 25 pixels, and a
// 1010-pixel image leaves a 960-pixel bar, 40 pixels an hour.
constexpr int kWidth = 1010;
// Only the width enters the layout checks below; the height just has to leave room for the row
// scanned at kRowInsideBar.
constexpr int kHeight = 100;
constexpr int kLeft = 25;
constexpr int kRight = kWidth - 25;
// The bar runs from kLeft to kRight, 960 pixels for 24 hours, so hour h falls at column 25 + 40·h,
// e.g. 12:00 at 505.
constexpr int kHour = 40;
constexpr int kRowInsideBar = 80; // below the labels and ticks, above the bottom edge (95)

// Setting the resolution to 144 dpi is what gives the 0.1-pixel twip; qRound(144 / 0.0254) is 5669
// dots per metre, a hair under 144 dpi, and the 1-pixel tolerance in the checks absorbs that.
QImage surface144Dpi() {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(144 / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::red); // the bar clears its surface first
    return image;
}

// Columns of a pixel row that are black, as [first, last] runs.
std::vector<std::pair<int, int>> blackRuns(const QImage& image, int y, int x0 = 0, int x1 = -1) {
    if (x1 < 0) x1 = image.width() - 1;
    std::vector<std::pair<int, int>> runs;
    for (int x = x0; x <= x1; ++x) {
        // Only pure black counts, so anti-aliased grey edge pixels drop out of a run; EXPECT_NEAR
        // with 1 allows for that.
        if (image.pixel(x, y) != qRgb(0, 0, 0)) continue;
        if (!runs.empty() && runs.back().second == x - 1)
            runs.back().second = x;
        else
            runs.emplace_back(x, x);
    }
    return runs;
}

} // namespace

// The frame's side edges show as one-pixel runs at 25 and 985; 06:00 to 12:00 gives 265..505, and
// in the second case the 23:00 box runs into the right edge, so only three runs appear.
TEST(OpeTimeDrawGraph, OperatingStretchesBecomeBlackBoxesInsideTheFrame) {
    const struct {
        const char* name;
        std::vector<Sample> samples;
        std::vector<std::pair<int, int>> runs; // black columns on a row inside the bar
    } cases[] = {
        {"06:00 to 12:00",
         {{at(0, 6), 14.0}, {at(0, 12), 12.0}, {at(0, 20), 12.0}},
         {{kLeft, kLeft}, {kLeft + 6 * kHour, kLeft + 12 * kHour}, {kRight, kRight}}},
        {"two stretches merge across a sample",
         {{at(0, 1), 14.0}, {at(0, 2), 14.0}, {at(0, 3), 12.0}, {at(0, 23), 14.0}, {at(1, 0), 14.0}},
         {{kLeft, kLeft}, {kLeft + kHour, kLeft + 3 * kHour}, {kLeft + 23 * kHour, kRight}}},
        {"not operating: the frame only",
         {{at(0, 6), 12.0}, {at(0, 12), 12.0}},
         {{kLeft, kLeft}, {kRight, kRight}}},
    };
    for (const auto& c : cases) {
        const auto data = voltageRecord(c.samples);
        OperatingTime model;
        model.setDataSet(*data);
        QImage image = surface144Dpi();
        // Each case starts on Day0, so day 0 holds all of its bar.
        model.oneDay(0)->gData().draw(image);

        const auto runs = blackRuns(image, kRowInsideBar);
        ASSERT_EQ(runs.size(), c.runs.size()) << c.name;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_NEAR(runs[i].first, c.runs[i].first, 1) << c.name << ", run " << i;
            EXPECT_NEAR(runs[i].second, c.runs[i].second, 1) << c.name << ", run " << i;
        }
        // Columns 5 and kWidth - 5 lie in the side margins: white there shows that the red fill
        // was cleared, not just left outside the frame.
        EXPECT_EQ(image.pixel(5, kRowInsideBar), qRgb(255, 255, 255)) << c.name;
        EXPECT_EQ(image.pixel(kWidth - 5, kRowInsideBar), qRgb(255, 255, 255)) << c.name;
    }
}

// A size of 0.1 gives the same 0.1-pixel twip as the 144 dpi image, so the expected columns are
// those of the first test shifted by (100, 50).
TEST(OpeTimeDrawGraph, DrawsIntoTheGivenAreaOnly) {
    // Running from 00:00 to 12:00, the box starts on the left frame edge and merges with it, so
    // the row holds two runs: 125..605 and the right edge at 1085.
    const auto data = voltageRecord({{at(0, 0), 14.0}, {at(0, 12), 12.0}, {at(0, 13), 12.0}});
    OperatingTime model;
    model.setDataSet(*data);

    QImage image(kWidth + 200, kHeight + 100, QImage::Format_RGB32);
    image.fill(Qt::red);
    {
        QPainter painter(&image);
        model.oneDay(0)->gData().draw(painter, QRectF(100, 50, kWidth, kHeight), QSizeF(0.1, 0.1));
    }
    const auto runs = blackRuns(image, 50 + kRowInsideBar, 100, 100 + kWidth - 1);
    ASSERT_EQ(runs.size(), 2U);
    EXPECT_NEAR(runs[0].first, 100 + kLeft, 1);
    EXPECT_NEAR(runs[0].second, 100 + kLeft + 12 * kHour, 1);
    EXPECT_NEAR(runs[1].first, 100 + kRight, 1);
    // Pixels just outside the given rectangle on the left, right, top and bottom stay red: nothing
    // is painted beyond the area.
    EXPECT_EQ(image.pixel(99, 50 + kRowInsideBar), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(100 + kWidth, 50 + kRowInsideBar), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(500, 49), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(500, 50 + kHeight), qRgb(255, 0, 0));
}

// One second is 40 / 3600 ≈ 0.011 pixel wide, yet it must still show as its own run at 505,
// between the two frame edges.
TEST(OpeTimeDrawGraph, ShortStretchStaysVisible) {
    const auto data = voltageRecord({{at(0, 12), 14.0}, {at(0, 12, 0, 1), 12.0}, {at(0, 13), 12.0}});
    OperatingTime model;
    model.setDataSet(*data);
    QImage image = surface144Dpi();
    model.oneDay(0)->gData().draw(image);
    const auto runs = blackRuns(image, kRowInsideBar);
    ASSERT_EQ(runs.size(), 3U);
    EXPECT_NEAR(runs[1].first, kLeft + 12 * kHour, 1);
}
