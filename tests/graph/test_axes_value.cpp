// The value axis: fitting, zoom and scroll limits, grid step, grid values and
// labels; the zoom rectangle; the statistics of the visible points.
#include "support/graph_test_data.h"
#include "graph/axes_rectangle.h"
#include "graph/time_axis.h"
#include "graph/value_axes.h"

#include "support/qt_print_to.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace talix {
namespace {

using test::makeDataSet;

// Fitting puts the range 2.5 beyond the extremes: 7 gives 4.5..9.5, and -3.25..12 gives
// -5.75..14.5. Axes are numbered from 1, so with one axis both item(0) and item(2) return nullptr.
TEST(ValueAxisFit, AddsTwoAndAHalfAboveAndBelow) {
    struct Case {
        const char* name;
        std::vector<double> values;
        double bottom;
        double top;
    } const cases[] = {
        {"a constant value", {7.0, 7.0, 7.0}, 4.5, 9.5},
        {"a range", {5.0, -3.25, 12.0}, -5.75, 14.5},
    };
    for (const Case& c : cases) {
        // All points share the time 45000, since only values matter. The value channel, numbered
        // 11, is reached through channel(1).
        auto data = makeDataSet(std::vector<double>(c.values.size(), 45000.0), {{11, c.values}});
        ValueAxes axes;
        axes.addAndSet(data->channel(1));
        ASSERT_EQ(axes.count(), 1);
        EXPECT_DOUBLE_EQ(axes.item(1)->shownBottom, c.bottom) << c.name;
        EXPECT_DOUBLE_EQ(axes.item(1)->shownTop, c.top) << c.name;
        EXPECT_EQ(axes.item(2), nullptr);
        EXPECT_EQ(axes.item(0), nullptr);
    }
}

// setValueRangeWithMargin already adds the 2.5 margin, giving 7.5..22.5, and a channel without
// values leaves that range.
TEST(ValueAxisFit, AnEmptyChannelLeavesTheRange) {
    auto data = makeDataSet({}, {{11, {}}});
    ValueAxis axis;
    axis.setValueRangeWithMargin(10.0, 20.0);
    axis.setChannel(data->channel(1));
    EXPECT_EQ(axis.shownBottom, 7.5);
    EXPECT_EQ(axis.shownTop, 22.5);
}

enum class ValueOp { ZoomIn, ZoomOut, Up, Down };

bool apply(ValueAxis& axis, ValueOp op) {
    switch (op) {
    case ValueOp::ZoomIn:
        return axis.dataZoomIn();
    case ValueOp::ZoomOut:
        return axis.dataZoomOut();
    case ValueOp::Up:
        return axis.dataUp();
    case ValueOp::Down:
        return axis.dataDown();
    }
    return false;
}

// These mirror the time buttons, with a floor of 0.5 and limits of -L and L. 10..10.51 is clamped
// to 0.5 about its centre. A range above L zooms out to a span of 10500 with its top on L, and it
// cannot scroll up. A scroll with less than 5 % to go stops on the limit.
TEST(ValueAxisButtons, ZoomAndScrollKeepTheirLimits) {
    constexpr double L = ValueAxis::kValueLimit;
    struct Case {
        const char* name;
        ValueOp op;
        double bottom;
        double top;
        bool changed;
        double newBottom;
        double newTop;
    } const cases[] = {
        {"zoom in about the centre", ValueOp::ZoomIn, 0.0, 10.5, true, 0.25, 10.25},
        {"zoom in lands on 0.5", ValueOp::ZoomIn, 10.0, 10.51, true, 10.005, 10.505},
        {"zoom in stops at 0.5", ValueOp::ZoomIn, 10.0, 10.5, false, 10.0, 10.5},
        {"zoom out about the centre", ValueOp::ZoomOut, 0.0, 10.0, true, -0.25, 10.25},
        {"zoom out to the whole range", ValueOp::ZoomOut, -99000.0, 99000.0, true, -L, L},
        {"zoom out at the whole range", ValueOp::ZoomOut, -L, L, false, -L, L},
        {"zoom out of a range above the limit puts its top on the limit", ValueOp::ZoomOut, 140000.0,
         150000.0, true, L - 10500.0, L},
        {"zoom out at the lower limit grows upwards", ValueOp::ZoomOut, -L, -L + 10.0, true, -L, -L + 10.5},
        {"up by 5 %", ValueOp::Up, 0.0, 10.0, true, 0.5, 10.5},
        {"up stops on the limit", ValueOp::Up, L - 10.2, L - 0.2, true, L - 10.0, L},
        {"a range above the limit does not move up", ValueOp::Up, 140000.0, 150000.0, false, 140000.0,
         150000.0},
        {"down by 5 %", ValueOp::Down, 0.0, 10.0, true, -0.5, 9.5},
        {"down stops on the limit", ValueOp::Down, -L + 0.2, -L + 10.2, true, -L, -L + 10.0},
        {"down at the limit", ValueOp::Down, -L, 0.0, false, -L, 0.0},
    };
    for (const auto& c : cases) {
        // The fields are written directly, so a case may start above the limit.
        ValueAxis axis;
        axis.shownBottom = c.bottom;
        axis.shownTop = c.top;
        EXPECT_EQ(apply(axis, c.op), c.changed) << c.name;
        EXPECT_NEAR(axis.shownBottom, c.newBottom, 1e-9) << c.name;
        EXPECT_NEAR(axis.shownTop, c.newTop, 1e-9) << c.name;
    }
}

// The margin makes 997.5..1005.5, a span of 8. Fifty-six zooms leave about 0.52, and the 57th is
// clamped to 0.5.
TEST(ValueAxisButtons, RepeatedZoomInEndsOnHalfAUnit) {
    ValueAxis axis;
    axis.setValueRangeWithMargin(1000.0, 1003.0);
    int steps = 0;
    while (axis.dataZoomIn() && steps < 1000)
        ++steps;
    EXPECT_LT(steps, 1000);
    EXPECT_NEAR(axis.span(), 0.5, 1e-12);
    EXPECT_FALSE(axis.dataZoomIn());
}

// At 82 values over 82 pixels, one value per pixel, the 8- and 10-pixel margins become 8 and 10
// values, giving -10..90.
TEST(ValueScale, TwoLinesAboveAndTwoAndAHalfBelow) {
    ValueAxis axis;
    axis.shownBottom = 0.0;
    axis.shownTop = 82.0;
    axis.setValueScale(100.0, 4.0); // margins of 8 and 10 pixels, 82 pixels of data
    EXPECT_DOUBLE_EQ(axis.valuePerPixel, 1.0);
    EXPECT_DOUBLE_EQ(axis.paddedTop, 90.0);
    EXPECT_DOUBLE_EQ(axis.paddedBottom, -10.0);
}

// The step must exceed one and a half digit heights in values. Fifteen of 100 pixels over 0.67 is
// 0.1005, just above 0.1, so 0.2 is chosen from the 1-2-5 sequence.
TEST(ValueGridStep, OneTwoFiveNeverBelowATenth) {
    struct Case {
        double pictureSpan; // MONI_TOP - MONI_BOTTOM over a picture of 100 pixels, digits 10 high
        double step;
    } const cases[] = {
        {0.5, 0.1},      // needs 0.075
        {0.66, 0.1},     // needs 0.099
        {0.67, 0.2},     // needs 0.1005: the step must be greater
        {1.34, 0.5},     // needs 0.201
        {6.66, 1.0},     // needs 0.999
        {6.7, 2.0},      // needs 1.005
        {20.0, 5.0},     // needs 3
        {2000.0, 500.0}, // needs 300
    };
    for (const auto& c : cases) {
        ValueAxis axis;
        axis.paddedBottom = 0.0;
        axis.paddedTop = c.pictureSpan;
        axis.setValueGrid(100.0, 10.0);
        EXPECT_DOUBLE_EQ(axis.gridStep, c.step) << c.pictureSpan;
    }
}

// The labels of the grid never overlap, whatever the range and the picture's height, and
// are not set further apart than the steps make necessary.
TEST(ValueGridStep, LabelsNeverOverlapAtAnyRange) {
    const double spans[] = {0.5, 0.7, 5.0, 5.6, 37.0, 1234.5, 200000.0};
    const double heights[] = {60.0, 200.0, 480.0, 900.0};
    const double line = 13.0;
    for (const double span : spans) {
        for (const double height : heights) {
            ValueAxis axis;
            // A bottom of 0.55 lies off every grid of 0.1 or coarser.
            axis.shownBottom = 0.55;
            axis.shownTop = 0.55 + span;
            axis.setValueScale(height, line);
            axis.setValueGrid(height, line);
            const std::vector<double> ticks = axis.dataTicks();
            const std::string where = std::to_string(span) + " over " + std::to_string(height);
            // Neighbouring ticks, converted to pixels, must be at least one line apart.
            for (std::size_t i = 1; i < ticks.size(); ++i)
                EXPECT_GE((ticks[i] - ticks[i - 1]) / axis.valuePerPixel, line) << where;
            // The step below would have been closer than one and a half lines.
            std::vector<double> steps;
            // std::find compares exactly, so gridStep must equal one of these 1-2-5 products from
            // 0.1 to 5e10 bit for bit.
            for (double power = 1.0; power < 1e12; power *= 10.0)
                steps.insert(steps.end(), {power / 10.0, 2.0 * power / 10.0, 5.0 * power / 10.0});
            const auto at = std::find(steps.begin(), steps.end(), axis.gridStep);
            ASSERT_NE(at, steps.end()) << where << " step " << axis.gridStep;
            // 0.1 has no smaller candidate. For any other step, the next smaller one must be
            // within 1.5 lines, so the step chosen is the first that fits.
            if (at != steps.begin()) {
                EXPECT_LE(*(at - 1) / axis.valuePerPixel, 1.5 * line) << where;
            }
        }
    }
}

// Ticks run from the first multiple of the step at or above the bottom to the last at or below the
// top: 12.3..27.8 with step 1 gives 13 to 27. Labels end with a space.
TEST(ValueGrid, ValuesFromTheBottomUpToAndIncludingTheTop) {
    struct Case {
        const char* name;
        double bottom;
        double top;
        double step;
        std::vector<double> ticks;
        QString firstLabel;
    } const cases[] = {
        {"whole steps", 12.3, 27.8, 1.0, {13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27}, "13 "},
        {"tenths, both edges on the grid",
         12.3,
         13.0,
         0.1,
         {12.3, 12.4, 12.5, 12.6, 12.7, 12.8, 12.9, 13.0},
         "12.3 "},
        {"negative hundreds", -250.0, 250.0, 100.0, {-200, -100, 0, 100, 200}, "-200 "},
        {"a bottom on the grid", -2.0, 1.5, 1.0, {-2, -1, 0, 1}, "-2 "},
    };
    for (const auto& c : cases) {
        ValueAxis axis;
        axis.shownBottom = c.bottom;
        axis.shownTop = c.top;
        axis.gridStep = c.step;
        const std::vector<double> ticks = axis.dataTicks();
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.name;
        for (std::size_t i = 0; i < ticks.size(); ++i)
            EXPECT_DOUBLE_EQ(ticks[i], c.ticks[i]) << c.name << " #" << i;
        EXPECT_EQ(axis.valueLabel(ticks.front()), c.firstLabel) << c.name;
    }
}

// The time width must reach one minute and the value height 0.5, in either direction. 0.99 minutes
// or 0.49 fails even when the other side is large.
TEST(ZoomRectangle, ValidFromOneMinuteWideAndHalfAUnitHigh) {
    const double m = kOneMinute;
    struct Case {
        double dx;
        double dy;
        bool valid;
    } const cases[] = {
        {0.0, 0.0, false},       {m, 0.5, true},      {-m, -0.5, true},
        {0.99 * m, 10.0, false}, {10.0, 0.49, false}, {2 * m, -3.0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidZoomRectangle(0.0, 5.0, c.dx, 5.0 + c.dy), c.valid) << c.dx << " " << c.dy;
}

// Time corners are offsets from baseTime, so -0.5 and 0.25 become 44999.5 and 45000.25. Each pair
// is ordered low to high.
TEST(ZoomRectangle, SetsTheTimeRangeFromTheBaseAndTheValueRangeOfItsGraph) {
    TimeAxis date;
    date.baseTime = 45000.0;
    ValueAxis value;
    setRangeByRectangle(date, value, 0.25, 3.0, -0.5, 8.0); // corners in any order
    EXPECT_DOUBLE_EQ(date.shownLeft, 44999.5);
    EXPECT_DOUBLE_EQ(date.shownRight, 45000.25);
    EXPECT_DOUBLE_EQ(value.shownBottom, 3.0);
    EXPECT_DOUBLE_EQ(value.shownTop, 8.0);
}

// Points are numbered from 1, so 2..5 covers 2, 5, 2, 5. Ties keep the first point: the minimum is
// point 2 and the maximum point 3. The mean is 14 / 4 = 3.5.
TEST(VisibleStatistics, FirstExtremesOnTiesAndTheMean) {
    auto data = makeDataSet(test::minuteTimes(7), {{11, {9.0, 2.0, 5.0, 2.0, 5.0, 9.0, 0.0}}});
    ValueAxis axis;
    axis.setShownStatistics(2, 5, data->channel(1).series()); // 2, 5, 2, 5
    EXPECT_EQ(axis.shownMinimumPoint, 2);
    EXPECT_EQ(axis.shownMaximumPoint, 3);
    EXPECT_DOUBLE_EQ(axis.shownAverage, 3.5);

    // After the reset, a first point past the last sets nothing, and all three read zero.
    axis.resetShownStatistics();
    axis.setShownStatistics(8, 0, data->channel(1).series()); // no visible point
    EXPECT_EQ(axis.shownMinimumPoint, 0);
    EXPECT_EQ(axis.shownMaximumPoint, 0);
    EXPECT_EQ(axis.shownAverage, 0.0);
}

// Zero-based indexes 3, 16390, 17000 and 18000 are points 4, 16391, 17001 and 18001. The mean
// counts 19996 fives, two ones and two nines.
TEST(VisibleStatistics, FirstExtremesAcrossStorageBlocks) {
    // More points than one storage block holds: ties lie in different runs.
    std::vector<double> values(20000, 5.0);
    values[3] = values[17000] = 1.0;
    values[16390] = values[18000] = 9.0;
    auto data = makeDataSet(std::vector<double>(values.size(), 45000.0), {{11, values}});
    ValueAxis axis;
    axis.setShownStatistics(1, 20000, data->channel(1).series());
    EXPECT_EQ(axis.shownMinimumPoint, 4);
    EXPECT_EQ(axis.shownMaximumPoint, 16391);
    EXPECT_DOUBLE_EQ(axis.shownAverage, (19996 * 5.0 + 2.0 + 18.0) / 20000);
    // Starting at point 5 drops point 4, so the minimum moves to the later tie, 17001.
    axis.setShownStatistics(5, 20000, data->channel(1).series());
    EXPECT_EQ(axis.shownMinimumPoint, 17001);
}

} // namespace
} // namespace talix
