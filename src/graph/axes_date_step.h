#pragma once
// The steps of the time grid: a unit in days and a multiplier, from one second
// to ten thousand years. The month (30 days) and year (365 days) lengths only
// serve to choose a step; the ticks themselves follow the calendar.
#include <span>

namespace talix {

struct DateStep {
    double unit = 1.0; // days: 1/86400, 1/1440, 1/24, 1, 30 or 365
    int multiplier = 1;

    double length() const { return unit * multiplier; }
    friend bool operator==(const DateStep&, const DateStep&) = default;
};

// The calendar field a step counts in.
enum class DateStepField { Second, Minute, Hour, Day, Month, Year };

DateStepField fieldOfStep(const DateStep& step);

// The 33 steps in increasing length.
std::span<const DateStep> dateStepTable();

// The first step of the table longer than the given time span; the last step
// (10000 years) when none is.
DateStep firstStepLongerThan(double days);

} // namespace talix
