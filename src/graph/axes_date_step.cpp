/*
 * Holds the fixed table of grid steps, sorts a step into its calendar field by ranges of its unit,
 * and picks the first step longer than a time span by a linear search of the table in increasing
 * length.
 */
#include "graph/axes_date_step.h"

#include "core/day_time.h"

#include <array>

namespace talix {

namespace {

constexpr double kHour = 1.0 / 24.0;
// Fixed lengths used only for comparing steps: {kMonth, 3} has a length of 90 days.
constexpr double kMonth = 30.0;
constexpr double kYear = 365.0;

// Ordered by increasing length(), so firstStepLongerThan returns the shortest fitting step: a span
// of 2 days passes {1.0, 1} (1 day) and stops at {1.0, 3}.
constexpr std::array<DateStep, 33> kSteps{{
    {kOneSecond, 1}, {kOneSecond, 2}, {kOneSecond, 5},  {kOneSecond, 10}, {kOneSecond, 30}, {kOneMinute, 1},
    {kOneMinute, 2}, {kOneMinute, 5}, {kOneMinute, 10}, {kOneMinute, 30}, {kHour, 1},       {kHour, 3},
    {kHour, 6},      {kHour, 12},     {1.0, 1},         {1.0, 3},         {1.0, 7},         {kMonth, 1},
    {kMonth, 3},     {kMonth, 6},     {kYear, 1},       {kYear, 2},       {kYear, 5},       {kYear, 10},
    {kYear, 20},     {kYear, 50},     {kYear, 100},     {kYear, 200},     {kYear, 500},     {kYear, 1000},
    {kYear, 2000},   {kYear, 5000},   {kYear, 10000},
}};

} // namespace

DateStepField fieldOfStep(const DateStep& step) {
    // Classified by ranges around the table's units, so that a unit computed
    // elsewhere (not bit-identical) still finds its field.
    if (step.unit < kOneSecond * 30) return DateStepField::Second;
    if (step.unit < kOneMinute * 30) return DateStepField::Minute;
    if (step.unit < kHour * 12) return DateStepField::Hour;
    // Each bound lies between neighbouring units: a unit of 1 day is under 15 and counts in days,
    // 30 is under 200 and counts in months, and 365 counts in years.
    if (step.unit < 15.0) return DateStepField::Day;
    if (step.unit < 200.0) return DateStepField::Month;
    return DateStepField::Year;
}

std::span<const DateStep> dateStepTable() {
    return kSteps;
}

DateStep firstStepLongerThan(double days) {
    for (const DateStep& step : kSteps)
        if (step.length() > days) return step;
    // Spans of 10000 years or more still get the longest step.
    return kSteps.back();
}

} // namespace talix
