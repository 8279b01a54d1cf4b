// The time axis: fitting, zoom and scroll limits, the grid step choice and the
// calendar ticks.
#include "support/graph_test_data.h"
#include "core/format.h"
#include "graph/time_axis.h"

#include <gtest/gtest.h>

namespace talix {
namespace {

using test::makeDataSet;

// Right end of the drawable time range, the day number the case names call 2100. Fitting a single
// time, zooming out and scrolling right all stop on it.
constexpr double kEnd = TimeAxis::kDrawEnd;

// Distinct times fit exactly from the earliest to the latest, in any order. Equal times run from
// that time to kEnd. A time past kEnd gets one day instead, because a range from it to kEnd would
// be reversed.
TEST(TimeAxisFit, SpansTheDataAndReachesTo2100ForASingleTime) {
    // Day numbers count in days, so t + 1 and t + 2 are the same clock time on the next two days.
    const double t = makeDayNumber(2024, 6, 1, 12, 0, 0);
    struct Case {
        const char* name;
        std::vector<double> times;
        double left;
        double right;
    } const cases[] = {
        {"several times, any order", {t + 2, t, t + 1}, t, t + 2},
        {"one time", {t}, t, kEnd},
        {"two equal times", {t, t}, t, kEnd},
        {"a single time after 2100 keeps a range of one day", {kEnd + 10}, kEnd + 10, kEnd + 11},
    };
    for (const Case& c : cases) {
        auto data = makeDataSet(c.times, {});
        TimeAxis axis;
        axis.setTimeChannel(data->times);
        EXPECT_DOUBLE_EQ(axis.shownLeft, c.left) << c.name;
        EXPECT_DOUBLE_EQ(axis.shownRight, c.right) << c.name;
    }
}

// An empty channel keeps the range set by setDisplayDate, and drawStart and drawEnd still read 0
// and 73051 afterwards.
TEST(TimeAxisFit, AnEmptyTimeChannelLeavesTheRange) {
    auto data = makeDataSet({}, {});
    TimeAxis axis;
    axis.setDisplayDate(100.0, 200.0);
    axis.setTimeChannel(data->times);
    EXPECT_EQ(axis.shownLeft, 100.0);
    EXPECT_EQ(axis.shownRight, 200.0);
    EXPECT_EQ(axis.drawStart, 0.0);
    EXPECT_EQ(axis.drawEnd, 73051.0);
}

enum class TimeOp { ZoomIn, ZoomOut, Left, Right };

// anchor is the fraction of the shown range, measured from the left, that a zoom holds still. With
// 0.25, zooming 45000..45001 out to a span of 1.05 moves the left edge by 0.0125 and the right
// edge by 0.0375.
struct TimeOpCase {
    const char* name;
    TimeOp op;
    double left;
    double right;
    bool changed;
    double newLeft;
    double newRight;
    double anchor = 0.5; // of a zoom
};

// Returns the axis call's result, true when the range changed. anchor reaches only the two zooms,
// and the final return serves values outside the enum.
bool apply(TimeAxis& axis, TimeOp op, double anchor) {
    switch (op) {
    case TimeOp::ZoomIn:
        return axis.dateZoomIn(anchor);
    case TimeOp::ZoomOut:
        return axis.dateZoomOut(anchor);
    case TimeOp::Left:
        return axis.dateLeft();
    case TimeOp::Right:
        return axis.dateRight();
    }
    return false;
}

// Zooms scale the span by 1.05 and scrolls move it by 5 %. A zoom in below one minute is clamped
// to exactly one minute, so 1.03 minutes loses 0.015 on each side. A zoom blocked at 1899 or 2100
// grows on the other side. 100..73000 times 1.05 exceeds everything, so it becomes 0..kEnd. A
// scroll with less than 5 % to go stops on the limit and keeps the span.
TEST(TimeAxisButtons, ZoomAndScrollKeepTheirLimits) {
    const double m = kOneMinute;
    const TimeOpCase cases[] = {
        {"zoom in about the centre", TimeOp::ZoomIn, 45000.0, 45001.05, true, 45000.025, 45001.025},
        {"zoom in lands on one minute", TimeOp::ZoomIn, 45000.0, 45000.0 + 1.03 * m, true,
         45000.0 + 0.015 * m, 45000.0 + 1.015 * m},
        {"zoom in stops at one minute", TimeOp::ZoomIn, 45000.0, 45000.0 + m, false, 45000.0, 45000.0 + m},
        {"zoom out about the centre", TimeOp::ZoomOut, 45000.0, 45001.0, true, 44999.975, 45001.025},
        {"zoom out at 2100 grows to the left", TimeOp::ZoomOut, kEnd - 1.0, kEnd, true, kEnd - 1.05, kEnd},
        {"zoom out at 1899 grows to the right", TimeOp::ZoomOut, 0.0, 1.0, true, 0.0, 1.05},
        {"zoom out to everything", TimeOp::ZoomOut, 100.0, 73000.0, true, 0.0, kEnd},
        {"zoom out at everything", TimeOp::ZoomOut, 0.0, kEnd, false, 0.0, kEnd},
        {"zoom in about the left edge", TimeOp::ZoomIn, 45000.0, 45001.05, true, 45000.0, 45001.0, 0.0},
        {"zoom out about the right edge", TimeOp::ZoomOut, 45000.0, 45001.0, true, 44999.95, 45001.0, 1.0},
        {"zoom out about a quarter", TimeOp::ZoomOut, 45000.0, 45001.0, true, 44999.9875, 45001.0375, 0.25},
        {"zoom out about the left edge at 2100 grows to the left", TimeOp::ZoomOut, kEnd - 1.0, kEnd, true,
         kEnd - 1.05, kEnd, 0.0},
        {"right by 5 %", TimeOp::Right, 45000.0, 45010.0, true, 45000.5, 45010.5},
        {"right with less than 5 % left stops on 2100", TimeOp::Right, kEnd - 10.0, kEnd - 0.1, true,
         kEnd - 9.9, kEnd},
        {"right at 2100", TimeOp::Right, kEnd - 10.0, kEnd, false, kEnd - 10.0, kEnd},
        {"left by 5 %", TimeOp::Left, 45000.0, 45010.0, true, 44999.5, 45009.5},
        {"left with less than 5 % left stops on 1899", TimeOp::Left, 0.1, 10.1, true, 0.0, 10.0},
        {"left at 1899", TimeOp::Left, 0.0, 10.0, false, 0.0, 10.0},
    };
    for (const TimeOpCase& c : cases) {
        TimeAxis axis;
        axis.setDisplayDate(c.left, c.right);
        EXPECT_EQ(apply(axis, c.op, c.anchor), c.changed) << c.name;
        EXPECT_NEAR(axis.shownLeft, c.newLeft, 1e-9) << c.name;
        EXPECT_NEAR(axis.shownRight, c.newRight, 1e-9) << c.name;
    }
}

// Half a day is 720 minutes. 134 zooms by 1.05 leave about 1.04 minutes, and the 135th is clamped
// to one. The 1000 bound only stops a loop that never returns false.
TEST(TimeAxisButtons, RepeatedZoomInEndsOnOneMinuteAndStaysThere) {
    TimeAxis axis;
    axis.setDisplayDate(45000.0, 45000.5);
    int steps = 0;
    while (axis.dateZoomIn() && steps < 1000)
        ++steps;
    EXPECT_LT(steps, 1000);
    EXPECT_NEAR(axis.span(), kOneMinute, 1e-11);
    EXPECT_FALSE(axis.dateZoomIn());
}

// firstStepLongerThan takes the first table entry longer than its argument, so the table must grow
// strictly.
TEST(TimeGridStep, TheFirstStepLongerThanOneDateLabel) {
    ASSERT_EQ(dateStepTable().size(), 33u);
    for (std::size_t i = 1; i < dateStepTable().size(); ++i)
        EXPECT_LT(dateStepTable()[i - 1].length(), dateStepTable()[i].length()) << i;

    // Strictly longer: a label span equal to a step takes the next one.
    EXPECT_EQ(firstStepLongerThan(kOneSecond * 10), (DateStep{kOneSecond, 30}));
    // The first entry longer than three days is a week, so the table has no step between three and
    // seven days.
    EXPECT_EQ(firstStepLongerThan(1.0 * 3), (DateStep{1.0, 7}));

    const double hour = 1.0 / 24.0;
    // Forty minutes passes the 30-minute step to one hour. 100 days passes a quarter (90) to six
    // months (180). 1e7 days exceeds {365, 10000} yet still gets it.
    struct Case {
        double labelSpan; // the time one date label occupies
        DateStep step;
    } const cases[] = {
        {0.0, {kOneSecond, 1}},
        {1.5 * kOneSecond, {kOneSecond, 2}},
        {25 * kOneMinute, {kOneMinute, 30}},
        {40 * kOneMinute, {hour, 1}},
        {2.0, {1.0, 3}},
        {8.0, {30.0, 1}},
        {100.0, {30.0, 6}},
        {200.0, {365.0, 1}},
        {1e7, {365.0, 10000}},
    };
    for (const Case& c : cases) {
        TimeAxis axis;
        // The picture spans 10 label widths.
        axis.paddedLeft = 45000.0;
        // The padded range is ten label spans wide, and 1000 to 100 is a ratio of ten, so one
        // label is expected to cover labelSpan.
        axis.paddedRight = 45000.0 + 10.0 * c.labelSpan;
        axis.setTimeGrid(1000.0, 100.0);
        EXPECT_EQ(axis.gridStep, c.step) << c.labelSpan;
    }
}

// Sixty pixels on each side of 1000 leave 880 pixels for 0.88 days, 0.001 day each. Each margin
// then adds 60 × 0.001 = 0.06 day.
TEST(TimeScale, SixLetterMarginsOnEachSide) {
    TimeAxis axis;
    axis.setDisplayDate(45000.0, 45000.88);
    axis.setTimeScale(1000.0, 10.0); // margins of 60 pixels, 880 pixels of data
    EXPECT_NEAR(axis.daysPerPixel, 0.001, 1e-12);
    EXPECT_NEAR(axis.paddedLeft, 45000.0 - 0.06, 1e-9);
    EXPECT_NEAR(axis.paddedRight, 45000.88 + 0.06, 1e-9);
}

struct TickCase {
    const char* name;
    DateStep step;
    CalendarTime from;
    CalendarTime tick;
};

// A start on a tick moves to the next one. Smaller units carry up to the year, and weeks land on
// Mondays. Months count from January, so a quarter after 15 May is 1 July. Years count from year
// 1, so ten years after 2024 is 2031. A 10000-year step has no tick to form and gives 1 January
// 2100.
TEST(TimeGridTicks, FollowTheCalendar) {
    const double hour = 1.0 / 24.0;
    const TickCase cases[] = {
        {"minute after 10:15:30", {kOneMinute, 1}, {2024, 6, 1, 10, 15, 30}, {2024, 6, 1, 10, 16, 0}},
        {"minute after exactly 10:16", {kOneMinute, 1}, {2024, 6, 1, 10, 16, 0}, {2024, 6, 1, 10, 17, 0}},
        {"five seconds", {kOneSecond, 5}, {2024, 6, 1, 10, 15, 3}, {2024, 6, 1, 10, 15, 5}},
        {"thirty seconds carry into the minute",
         {kOneSecond, 30},
         {2024, 6, 1, 10, 15, 45},
         {2024, 6, 1, 10, 16, 0}},
        {"ten minutes carry into the hour",
         {kOneMinute, 10},
         {2024, 6, 1, 10, 55, 0},
         {2024, 6, 1, 11, 0, 0}},
        {"six hours carry into the next day", {hour, 6}, {2024, 6, 1, 22, 10, 0}, {2024, 6, 2, 0, 0, 0}},
        {"twelve hours carry into the next year",
         {hour, 12},
         {2024, 12, 31, 13, 0, 0},
         {2025, 1, 1, 0, 0, 0}},
        {"day", {1.0, 1}, {2024, 1, 29, 8, 0, 0}, {2024, 1, 30, 0, 0, 0}},
        {"the 31st has its tick", {1.0, 1}, {2024, 1, 30, 8, 0, 0}, {2024, 1, 31, 0, 0, 0}},
        {"leap February keeps the 28th", {1.0, 1}, {2024, 2, 27, 0, 0, 0}, {2024, 2, 28, 0, 0, 0}},
        {"leap February keeps the 29th", {1.0, 1}, {2024, 2, 28, 0, 0, 0}, {2024, 2, 29, 0, 0, 0}},
        {"weeks on Mondays", {1.0, 7}, {2024, 1, 1, 0, 0, 0}, {2024, 1, 8, 0, 0, 0}},
        {"a week from a Wednesday", {1.0, 7}, {2024, 1, 24, 12, 0, 0}, {2024, 1, 29, 0, 0, 0}},
        {"a week across the month end", {1.0, 7}, {2024, 1, 29, 0, 0, 0}, {2024, 2, 5, 0, 0, 0}},
        {"three days from the 28th", {1.0, 3}, {2024, 1, 28, 0, 0, 0}, {2024, 1, 29, 0, 0, 0}},
        {"month", {30.0, 1}, {2024, 5, 15, 0, 0, 0}, {2024, 6, 1, 0, 0, 0}},
        {"quarter", {30.0, 3}, {2024, 5, 15, 0, 0, 0}, {2024, 7, 1, 0, 0, 0}},
        {"quarter into the next year", {30.0, 3}, {2024, 11, 15, 0, 0, 0}, {2025, 1, 1, 0, 0, 0}},
        {"half year from July", {30.0, 6}, {2024, 7, 1, 0, 0, 0}, {2025, 1, 1, 0, 0, 0}},
        {"year", {365.0, 1}, {2024, 3, 1, 0, 0, 0}, {2025, 1, 1, 0, 0, 0}},
        {"ten years count from year 1", {365.0, 10}, {2024, 3, 1, 0, 0, 0}, {2031, 1, 1, 0, 0, 0}},
        {"a year that cannot be formed gives 2100",
         {365.0, 10000},
         {2024, 3, 1, 0, 0, 0},
         {2100, 1, 1, 0, 0, 0}},
    };
    for (const TickCase& c : cases) {
        TimeAxis axis;
        axis.gridStep = c.step;
        // The check goes through makeDayNumber, nextDateTick and splitDayNumber, so calendar
        // fields are compared rather than fractions of a day.
        EXPECT_EQ(splitDayNumber(axis.nextDateTick(makeDayNumber(c.from))), c.tick) << c.name;
    }
}

// Ticks of a step of days lie the step apart, also where a month ends (a 30-day graph
// across November's end, a quarter across February's end and a year's end).
TEST(TimeGridTicks, StepsOfDaysStayEvenAcrossMonthEnds) {
    const struct {
        int days;
        CalendarTime from;
        CalendarTime to;
    } cases[] = {
        {3, {2026, 11, 13, 10, 0, 0}, {2026, 12, 13, 10, 0, 0}},
        {7, {2028, 1, 20, 0, 0, 0}, {2028, 4, 20, 0, 0, 0}},
        {1, {2026, 12, 25, 6, 0, 0}, {2027, 3, 5, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        TimeAxis axis;
        axis.gridStep = {1.0, c.days};
        axis.setDisplayDate(makeDayNumber(c.from), makeDayNumber(c.to));
        // The outer ticks must lie within one step of the edges, and each gap must be exactly the
        // step.
        const std::vector<double> ticks = axis.dateTicks();
        ASSERT_GT(ticks.size(), 2u) << c.days;
        EXPECT_LE(ticks.front() - axis.shownLeft, c.days) << c.days;
        EXPECT_LE(axis.shownRight - ticks.back(), c.days) << c.days;
        for (std::size_t i = 1; i < ticks.size(); ++i)
            EXPECT_EQ(ticks[i] - ticks[i - 1], c.days)
                << c.days << " days, after " << formatDate(ticks[i - 1], u"yyyy/mm/dd").toStdString();
    }
}

// std::nextafter toward zero gives the largest double below 10:16. Its next tick is still 10:17,
// not 10:16.
TEST(TimeGridTicks, ATimeJustBelowAWholeSecondCountsAsThatSecond) {
    TimeAxis axis;
    axis.gridStep = {kOneMinute, 1};
    const double t = makeDayNumber(2024, 6, 1, 10, 16, 0);
    EXPECT_EQ(splitDayNumber(axis.nextDateTick(std::nextafter(t, 0.0))),
              (CalendarTime{2024, 6, 1, 10, 17, 0}));
}

TEST(TimeGridTicks, TheSequenceStaysInsideTheRangeAndEndsAt2100) {
    TimeAxis axis;
    axis.gridStep = {kOneMinute, 1};
    axis.setDisplayDate(makeDayNumber(2024, 6, 1, 10, 16, 0), makeDayNumber(2024, 6, 1, 10, 20, 0));
    const std::vector<double> ticks = axis.dateTicks();
    // The range is set exactly on 10:16 and 10:20, so only the three minutes strictly inside are
    // returned.
    ASSERT_EQ(ticks.size(), 3u); // not the left edge, not the right edge
    EXPECT_EQ(splitDayNumber(ticks.front()), (CalendarTime{2024, 6, 1, 10, 17, 0}));
    EXPECT_EQ(splitDayNumber(ticks.back()), (CalendarTime{2024, 6, 1, 10, 19, 0}));

    axis.gridStep = {365.0, 50};
    // Although the shown range runs to 2300, ticks stop at kEnd. Fifty-year ticks count from year
    // 1, so 1951 is before the range and 2001 is first.
    axis.setDisplayDate(makeDayNumber(2000, 1, 1), makeDayNumber(2300, 1, 1));
    const std::vector<double> years = axis.dateTicks();
    ASSERT_EQ(years.size(), 2u); // 2001 and 2051; 2101 lies past 1 January 2100
    EXPECT_EQ(splitDayNumber(years.back()).year, 2051);
}

} // namespace
} // namespace talix
