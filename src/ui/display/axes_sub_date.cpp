#include "ui/display/axes_sub_date.h"

#include "core/day_time.h"
#include "data/one_data.h"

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

// Calendar fields of t truncated to the whole second at or before it; a time
// within a millisecond of a whole second counts as that second.
CalendarTime SplitDown(double t) {
    const double seconds = t * 86400.0;
    const double nearest = std::round(seconds);
    const double whole = std::abs(seconds - nearest) < 1e-3 ? nearest : std::floor(seconds);
    return SplitDayNumber(whole / 86400.0);
}

// The next multiple of k above x, and the next member of 1, 1 + k, 1 + 2k, ...
int NextMultiple(int x, int k) {
    return x - x % k + k;
}
int NextFromOne(int x, int k) {
    return NextMultiple(x - 1, k) + 1;
}

} // namespace

void Class_SUB_DATE::SetData(const Class_OneData& timeChannel) {
    TimeChannel = &timeChannel;
    Disp_Left_Right_Just();
}

void Class_SUB_DATE::Disp_Left_Right_Just() {
    if (!TimeChannel || TimeChannel->Size() < 1) return;
    SUB_DATE_DISP_LEFT = TimeChannel->ConvertedMinValue();
    SUB_DATE_DISP_RIGHT = TimeChannel->ConvertedMaxValue();
    if (SUB_DATE_DISP_RIGHT <= SUB_DATE_DISP_LEFT) SUB_DATE_DISP_RIGHT = SUB_DATE_DRAW_END;
    // A single time at or after the end date would give an inverted range.
    if (SUB_DATE_DISP_RIGHT <= SUB_DATE_DISP_LEFT) SUB_DATE_DISP_RIGHT = SUB_DATE_DISP_LEFT + 1.0;
}

void Class_SUB_DATE::Set_DispDate(double start, double end) {
    SUB_DATE_DISP_LEFT = start;
    SUB_DATE_DISP_RIGHT = end;
}

void Class_SUB_DATE::Set_DateScale(double width, double letterWidth) {
    const double margin = 6.0 * letterWidth / width;
    const double data = 1.0 - 2.0 * margin;
    const double span = Span();
    SUB_DATE_DATE_PAR_PIX = span / (data * width);
    SUB_DATE_MONI_LEFT = SUB_DATE_DISP_LEFT - (margin / data) * span;
    SUB_DATE_MONI_RIGHT = SUB_DATE_DISP_RIGHT + (margin / data) * span;
}

void Class_SUB_DATE::Set_DateLevel(double width, double labelWidth) {
    const double labelSpan = (SUB_DATE_MONI_RIGHT - SUB_DATE_MONI_LEFT) * labelWidth / width;
    SUB_DATE_MONI_LEVEL = FirstStepLongerThan(labelSpan);
}

double Class_SUB_DATE::Next_DateTick(double t) const {
    if (!std::isfinite(t)) return kDrawEnd;
    CalendarTime c = SplitDown(t);
    const int k = std::max(1, SUB_DATE_MONI_LEVEL.multiplier);
    switch (FieldOfStep(SUB_DATE_MONI_LEVEL)) {
    case DateStepField::Second:
        c.second = NextMultiple(c.second, k);
        break;
    case DateStepField::Minute:
        c.minute = NextMultiple(c.minute, k);
        c.second = 0;
        break;
    case DateStepField::Hour:
        c.hour = NextMultiple(c.hour, k);
        c.minute = c.second = 0;
        break;
    case DateStepField::Day:
        c.hour = c.minute = c.second = 0;
        // A day tick is skipped when the one after it would lie in the next month.
        if (NextFromOne(NextFromOne(c.day, k), k) > DaysInMonth(c.year, c.month)) {
            c.day = 1;
            ++c.month;
        } else {
            c.day = NextFromOne(c.day, k);
        }
        break;
    case DateStepField::Month:
        c.month = NextFromOne(c.month, k);
        c.day = 1;
        c.hour = c.minute = c.second = 0;
        break;
    case DateStepField::Year:
        c.year = NextFromOne(c.year, k);
        c.month = c.day = 1;
        c.hour = c.minute = c.second = 0;
        break;
    }
    // Fields past their end carry over (second 60, hour 24, month 13).
    const double tick = MakeDayNumber(c);
    const int year = SplitDayNumber(tick).year;
    if (year < kFirstYear || year > kLastYear) return kDrawEnd;
    return tick;
}

std::vector<double> Class_SUB_DATE::DateTicks() const {
    std::vector<double> ticks;
    double t = SUB_DATE_DISP_LEFT;
    for (int n = 0; n < kMaxTicks; ++n) {
        const double next = Next_DateTick(t);
        if (!(next > t) || next >= SUB_DATE_DISP_RIGHT || next >= kDrawEnd) break;
        ticks.push_back(next);
        t = next;
    }
    return ticks;
}

bool Class_SUB_DATE::Date_Zoom_In() {
    const double span = Span();
    const double tolerance =
        8.0 * std::numeric_limits<double>::epsilon() *
        std::max({std::abs(SUB_DATE_DISP_LEFT), std::abs(SUB_DATE_DISP_RIGHT), kMinimumSpan});
    if (span <= kMinimumSpan + tolerance) return false;
    const double newSpan = std::max(span / kStepFactor, kMinimumSpan);
    const double centre = (SUB_DATE_DISP_LEFT + SUB_DATE_DISP_RIGHT) / 2.0;
    SUB_DATE_DISP_LEFT = centre - newSpan / 2.0;
    SUB_DATE_DISP_RIGHT = centre + newSpan / 2.0;
    return true;
}

bool Class_SUB_DATE::Date_Zoom_Out() {
    const double full = SUB_DATE_DRAW_END - SUB_DATE_DRAW_START;
    const double span = Span();
    if (span >= full) return false;
    const double newSpan = span * kStepFactor;
    const double centre = (SUB_DATE_DISP_LEFT + SUB_DATE_DISP_RIGHT) / 2.0;
    if (newSpan >= full) {
        SUB_DATE_DISP_LEFT = SUB_DATE_DRAW_START;
        SUB_DATE_DISP_RIGHT = SUB_DATE_DRAW_END;
    } else if (centre + newSpan / 2.0 >= SUB_DATE_DRAW_END) {
        SUB_DATE_DISP_RIGHT = SUB_DATE_DRAW_END;
        SUB_DATE_DISP_LEFT = SUB_DATE_DISP_RIGHT - newSpan;
    } else if (centre - newSpan / 2.0 <= SUB_DATE_DRAW_START) {
        SUB_DATE_DISP_LEFT = SUB_DATE_DRAW_START;
        SUB_DATE_DISP_RIGHT = SUB_DATE_DISP_LEFT + newSpan;
    } else {
        SUB_DATE_DISP_LEFT = centre - newSpan / 2.0;
        SUB_DATE_DISP_RIGHT = centre + newSpan / 2.0;
    }
    return true;
}

bool Class_SUB_DATE::Date_Right() {
    if (SUB_DATE_DISP_RIGHT >= SUB_DATE_DRAW_END) return false;
    const double span = Span();
    const double step = kScrollShare * span;
    if (SUB_DATE_DISP_RIGHT + step < SUB_DATE_DRAW_END) {
        SUB_DATE_DISP_LEFT += step;
        SUB_DATE_DISP_RIGHT += step;
    } else {
        SUB_DATE_DISP_RIGHT = SUB_DATE_DRAW_END;
        SUB_DATE_DISP_LEFT = SUB_DATE_DISP_RIGHT - span;
    }
    return true;
}

bool Class_SUB_DATE::Date_Left() {
    if (SUB_DATE_DISP_LEFT <= SUB_DATE_DRAW_START) return false;
    const double span = Span();
    const double step = kScrollShare * span;
    if (SUB_DATE_DISP_LEFT - step > SUB_DATE_DRAW_START) {
        SUB_DATE_DISP_LEFT -= step;
        SUB_DATE_DISP_RIGHT -= step;
    } else {
        SUB_DATE_DISP_LEFT = SUB_DATE_DRAW_START;
        SUB_DATE_DISP_RIGHT = SUB_DATE_DISP_LEFT + span;
    }
    return true;
}

} // namespace talix
