#include "graph/time_axis.h"

#include "core/day_time.h"
#include "data/channel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace talix {

namespace {

// Zoom floor. The edges are large day numbers, so a span of exactly one minute
// comes out a few units of their last digit off; spans within that of the floor
// count as on it, so that a span landed on the floor stays there.
constexpr double kMinimumSpan = kOneMinute;
constexpr double kStepFactor = 1.05;
constexpr double kScrollShare = 0.05;
// Calendar years a tick can be formed in.
constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;
constexpr int kMaxTicks = 10000;
// Monday 1 January 1900: the day the steps of several days count from.
constexpr double kDayStepOrigin = 2.0;

// Calendar fields of t truncated to the whole second at or before it; a time
// within a millisecond of a whole second counts as that second.
CalendarTime splitDown(double t) {
    const double seconds = t * 86400.0;
    const double nearest = std::round(seconds);
    const double whole = std::abs(seconds - nearest) < 1e-3 ? nearest : std::floor(seconds);
    return splitDayNumber(whole / 86400.0);
}

// The next multiple of k above x, and the next member of 1, 1 + k, 1 + 2k, ...
int nextMultiple(int x, int k) {
    return x - x % k + k;
}
int nextFromOne(int x, int k) {
    return nextMultiple(x - 1, k) + 1;
}

} // namespace

void TimeAxis::setTimeChannel(const Channel& times) {
    timeChannel = &times;
    fitTimeRange();
}

void TimeAxis::fitTimeRange() {
    if (!timeChannel || timeChannel->size() < 1) return;
    shownLeft = timeChannel->convertedMinimum();
    shownRight = timeChannel->convertedMaximum();
    if (shownRight <= shownLeft) shownRight = drawEnd;
    // A single time at or after the end date would give an inverted range.
    if (shownRight <= shownLeft) shownRight = shownLeft + 1.0;
}

void TimeAxis::setDisplayDate(double start, double end) {
    shownLeft = start;
    shownRight = end;
}

void TimeAxis::setTimeScale(double width, double letterWidth) {
    const double margin = 6.0 * letterWidth / width;
    const double data = 1.0 - 2.0 * margin;
    const double shownSpan = span();
    daysPerPixel = shownSpan / (data * width);
    paddedLeft = shownLeft - (margin / data) * shownSpan;
    paddedRight = shownRight + (margin / data) * shownSpan;
}

void TimeAxis::setTimeGrid(double width, double labelWidth) {
    const double labelSpan = (paddedRight - paddedLeft) * labelWidth / width;
    gridStep = firstStepLongerThan(labelSpan);
}

double TimeAxis::nextDateTick(double t) const {
    if (!std::isfinite(t)) return kDrawEnd;
    CalendarTime c = splitDown(t);
    const int k = std::max(1, gridStep.multiplier);
    switch (fieldOfStep(gridStep)) {
    case DateStepField::Second:
        c.second = nextMultiple(c.second, k);
        break;
    case DateStepField::Minute:
        c.minute = nextMultiple(c.minute, k);
        c.second = 0;
        break;
    case DateStepField::Hour:
        c.hour = nextMultiple(c.hour, k);
        c.minute = c.second = 0;
        break;
    case DateStepField::Day: {
        // Every k-th day counted from one fixed day, on through the ends of months, so the
        // ticks stay evenly apart; weeks fall on Mondays.
        const double day = makeDayNumber(c.year, c.month, c.day);
        const double steps = std::floor((day - kDayStepOrigin) / k) + 1.0;
        c = splitDayNumber(kDayStepOrigin + steps * k);
        break;
    }
    case DateStepField::Month:
        c.month = nextFromOne(c.month, k);
        c.day = 1;
        c.hour = c.minute = c.second = 0;
        break;
    case DateStepField::Year:
        c.year = nextFromOne(c.year, k);
        c.month = c.day = 1;
        c.hour = c.minute = c.second = 0;
        break;
    }
    // Fields past their end carry over (second 60, hour 24, month 13).
    const double tick = makeDayNumber(c);
    const int year = splitDayNumber(tick).year;
    if (year < kFirstYear || year > kLastYear) return kDrawEnd;
    return tick;
}

std::vector<double> TimeAxis::dateTicks() const {
    std::vector<double> ticks;
    double t = shownLeft;
    for (int n = 0; n < kMaxTicks; ++n) {
        const double next = nextDateTick(t);
        if (!(next > t) || next >= shownRight || next >= kDrawEnd) break;
        ticks.push_back(next);
        t = next;
    }
    return ticks;
}

bool TimeAxis::dateZoomIn(double anchor) {
    const double shownSpan = span();
    const double tolerance = 8.0 * std::numeric_limits<double>::epsilon() *
                             std::max({std::abs(shownLeft), std::abs(shownRight), kMinimumSpan});
    if (shownSpan <= kMinimumSpan + tolerance) return false;
    const double newSpan = std::max(shownSpan / kStepFactor, kMinimumSpan);
    const double fixed = pointAt(anchor);
    shownLeft = fixed - anchor * newSpan;
    shownRight = fixed + (1.0 - anchor) * newSpan;
    return true;
}

bool TimeAxis::dateZoomOut(double anchor) {
    const double full = drawEnd - drawStart;
    const double shownSpan = span();
    if (shownSpan >= full) return false;
    const double newSpan = shownSpan * kStepFactor;
    const double fixed = pointAt(anchor);
    const double left = fixed - anchor * newSpan;
    const double right = fixed + (1.0 - anchor) * newSpan;
    if (newSpan >= full) {
        shownLeft = drawStart;
        shownRight = drawEnd;
    } else if (right >= drawEnd) {
        shownRight = drawEnd;
        shownLeft = shownRight - newSpan;
    } else if (left <= drawStart) {
        shownLeft = drawStart;
        shownRight = shownLeft + newSpan;
    } else {
        shownLeft = left;
        shownRight = right;
    }
    return true;
}

double TimeAxis::pointAt(double anchor) const {
    // Weighted so that the centre comes out as (left + right) / 2 to the last bit.
    return (1.0 - anchor) * shownLeft + anchor * shownRight;
}

bool TimeAxis::dateRight() {
    if (shownRight >= drawEnd) return false;
    const double shownSpan = span();
    const double step = kScrollShare * shownSpan;
    if (shownRight + step < drawEnd) {
        shownLeft += step;
        shownRight += step;
    } else {
        shownRight = drawEnd;
        shownLeft = shownRight - shownSpan;
    }
    return true;
}

bool TimeAxis::dateLeft() {
    if (shownLeft <= drawStart) return false;
    const double shownSpan = span();
    const double step = kScrollShare * shownSpan;
    if (shownLeft - step > drawStart) {
        shownLeft -= step;
        shownRight -= step;
    } else {
        shownLeft = drawStart;
        shownRight = shownLeft + shownSpan;
    }
    return true;
}

} // namespace talix
