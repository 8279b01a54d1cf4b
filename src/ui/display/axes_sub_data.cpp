/*
 * Keeps one channel's value axis: the displayed range, the monitor range widened for label room,
 * the grid step and the visible-range statistics. SetData fits the range to the channel.
 * Set_DataScale must run before Set_DataLevel, which reads the monitor range; DataTicks then walks
 * the grid from the first step at or above the bottom. Zoom-out and scrolling keep the range
 * within plus and minus kValueLimit and return false when nothing moved.
 */
#include "ui/display/axes_sub_data.h"

#include "core/format.h"
#include "core/lang_japanese.h"
#include "data/chunked_series.h"
#include "data/one_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace talix {

namespace {

constexpr double kMargin = 2.5;
constexpr double kMinimumSpan = 0.5;
constexpr double kStepFactor = 1.05;
constexpr double kScrollShare = 0.05;
constexpr double kFullSpan = 2.0 * Class_SUB_DATA::kValueLimit;
constexpr int kMaxGridLines = 10000;

double RoundOneDecimal(double v) {
    // Rounds half up to one decimal; e.g. 1.24 gives floor(12.9) / 10 = 1.2.
    return std::floor(v * 10.0 + 0.5) / 10.0;
}

} // namespace

void Class_SUB_DATA::SetData(const Class_OneData& channel) {
    Channel = &channel;
    Disp_Top_Bottom_Just();
}

void Class_SUB_DATA::Disp_Top_Bottom_Just() {
    // A channel without samples leaves the range as it was.
    if (!Channel || Channel->Size() < 1) return;
    // E.g. converted values 10 to 20 give a range of 7.5 to 22.5.
    SUB_DATA_DISP_TOP = Channel->ConvertedMaxValue() + kMargin;
    SUB_DATA_DISP_BOTTOM = Channel->ConvertedMinValue() - kMargin;
}

void Class_SUB_DATA::Set_DispDataVal_AddBrank(double min, double max) {
    SUB_DATA_DISP_TOP = max + kMargin;
    SUB_DATA_DISP_BOTTOM = min - kMargin;
}

void Class_SUB_DATA::Set_DataScale(double height, double letterHeight) {
    // Example: height 200, letter height 10 give margin 0.1 and data share 0.8; with span 20,
    // 0.125 per pixel, and the monitor range reaches 2.5 past each edge, two letter heights.
    const double margin = 2.0 * letterHeight / height;
    const double data = 1.0 - 2.0 * margin;
    const double span = Span();
    SUB_DATA_VAL_PAR_PIX = span / (data * height);
    SUB_DATA_MONI_TOP = SUB_DATA_DISP_TOP + (margin / data) * span;
    SUB_DATA_MONI_BOTTOM = SUB_DATA_DISP_BOTTOM - (margin / data) * span;
}

void Class_SUB_DATA::Set_DataLevel(double height, double digitsHeight) {
    // E.g. monitor span 25, digits 12, height 200 need 1.05: the step goes 0.1, 1, then 10, the
    // first above it. The isfinite check ends the loop on an infinite or NaN need.
    const double needed = (SUB_DATA_MONI_TOP - SUB_DATA_MONI_BOTTOM) * 0.7 * digitsHeight / height;
    double step = 0.1;
    // 0.1, then whole powers of ten (exact), until one is greater than needed.
    for (double power = 1.0; !(step > needed) && std::isfinite(power); power *= 10.0)
        step = power;
    SUB_DATA_MONI_LEVEL = step;
}

double Class_SUB_DATA::First_DataTick() const {
    const double s = SUB_DATA_MONI_LEVEL;
    // The bottom rounded down to a step multiple, raised one step if below; e.g. bottom 7.5, step
    // 1 give 7, then 8.
    double q = RoundOneDecimal(s * std::floor(SUB_DATA_DISP_BOTTOM / s));
    if (q < SUB_DATA_DISP_BOTTOM) q += s;
    return q;
}

std::vector<double> Class_SUB_DATA::DataTicks() const {
    std::vector<double> ticks;
    const double s = SUB_DATA_MONI_LEVEL;
    // A step that is not positive, or a non-finite edge, yields no ticks; kMaxGridLines caps their
    // number.
    if (!(s > 0.0) || !std::isfinite(SUB_DATA_DISP_BOTTOM) || !std::isfinite(SUB_DATA_DISP_TOP)) return ticks;
    const double first = First_DataTick();
    // Each value from the first by whole steps, so no error accumulates; the
    // top edge itself belongs to the grid.
    const double top = SUB_DATA_DISP_TOP + s * 1e-9;
    for (int k = 0; k < kMaxGridLines; ++k) {
        const double v = first + k * s;
        if (v > top) break;
        ticks.push_back(RoundOneDecimal(v));
    }
    return ticks;
}

QString Class_SUB_DATA::ValueLabel(double gridValue) const {
    const QString pattern = SUB_DATA_MONI_LEVEL < 1.0 ? Lang().LANG_0012() : Lang().LANG_0011();
    return FormatNumber(gridValue, pattern) + QLatin1Char(' ');
}

bool Class_SUB_DATA::Data_Zoom_In() {
    const double span = Span();
    // Spans within rounding of the floor count as on it (see the time axis).
    const double tolerance =
        8.0 * std::numeric_limits<double>::epsilon() *
        std::max({std::abs(SUB_DATA_DISP_TOP), std::abs(SUB_DATA_DISP_BOTTOM), kMinimumSpan});
    if (span <= kMinimumSpan + tolerance) return false;
    // Each step divides the span by 1.05 around the centre, never below 0.5; e.g. 10 becomes about
    // 9.524.
    const double newSpan = std::max(span / kStepFactor, kMinimumSpan);
    const double centre = (SUB_DATA_DISP_TOP + SUB_DATA_DISP_BOTTOM) / 2.0;
    SUB_DATA_DISP_TOP = centre + newSpan / 2.0;
    SUB_DATA_DISP_BOTTOM = centre - newSpan / 2.0;
    return true;
}

bool Class_SUB_DATA::Data_Zoom_Out() {
    const double span = Span();
    if (span >= kFullSpan) return false;
    const double newSpan = span * kStepFactor;
    const double centre = (SUB_DATA_DISP_TOP + SUB_DATA_DISP_BOTTOM) / 2.0;
    // A span reaching the full width takes the whole range; otherwise a span crossing a limit is
    // pinned to it, keeping its new width.
    if (newSpan >= kFullSpan) {
        SUB_DATA_DISP_TOP = kValueLimit;
        SUB_DATA_DISP_BOTTOM = -kValueLimit;
    } else if (centre + newSpan / 2.0 >= kValueLimit) {
        SUB_DATA_DISP_TOP = kValueLimit;
        SUB_DATA_DISP_BOTTOM = kValueLimit - newSpan;
    } else if (centre - newSpan / 2.0 <= -kValueLimit) {
        SUB_DATA_DISP_BOTTOM = -kValueLimit;
        SUB_DATA_DISP_TOP = -kValueLimit + newSpan;
    } else {
        SUB_DATA_DISP_TOP = centre + newSpan / 2.0;
        SUB_DATA_DISP_BOTTOM = centre - newSpan / 2.0;
    }
    return true;
}

bool Class_SUB_DATA::Data_Up() {
    if (SUB_DATA_DISP_TOP >= kValueLimit) return false;
    const double span = Span();
    // Moves by 5 % of the span; e.g. 0 to 20 becomes 1 to 21, and a top reaching the limit is
    // pinned there with the span kept.
    const double step = kScrollShare * span;
    if (SUB_DATA_DISP_TOP + step < kValueLimit) {
        SUB_DATA_DISP_TOP += step;
        SUB_DATA_DISP_BOTTOM += step;
    } else {
        SUB_DATA_DISP_TOP = kValueLimit;
        SUB_DATA_DISP_BOTTOM = kValueLimit - span;
    }
    return true;
}

bool Class_SUB_DATA::Data_Down() {
    if (SUB_DATA_DISP_BOTTOM <= -kValueLimit) return false;
    const double span = Span();
    const double step = kScrollShare * span;
    if (SUB_DATA_DISP_BOTTOM - step > -kValueLimit) {
        SUB_DATA_DISP_BOTTOM -= step;
        SUB_DATA_DISP_TOP -= step;
    } else {
        SUB_DATA_DISP_BOTTOM = -kValueLimit;
        SUB_DATA_DISP_TOP = -kValueLimit + span;
    }
    return true;
}

void Class_SUB_DATA::ResetDisplayRangeStat() {
    SUB_DATA_RANGE_OF_GRAPH_DISPLAY_MIN_POINT = 0;
    SUB_DATA_RANGE_OF_GRAPH_DISPLAY_MAX_POINT = 0;
    SUB_DATA_RANGE_OF_GRAPH_DISPLAY_AVERAGE = 0.0;
}

void Class_SUB_DATA::Set_DisplayRangeStat(int startPoint, int endPoint, const ChunkedSeries& values) {
    if (endPoint < 1) return;
    // Points are 1-based and inclusive: 1 to 3 cover indices 0 to 2; the end is cut to the series
    // size and an empty range changes nothing.
    const auto from = static_cast<std::size_t>(std::max(startPoint, 1) - 1);
    const auto to = std::min(static_cast<std::size_t>(endPoint), values.size());
    if (from < to) Set_DisplayRangeStat(RangeStatistics::Over(values, from, to));
}

void Class_SUB_DATA::Set_DisplayRangeStat(const RangeStatistics& visible) {
    if (visible.count == 0) return;
    // The statistics hold 0-based positions; the stored points are 1-based.
    SUB_DATA_RANGE_OF_GRAPH_DISPLAY_MIN_POINT = static_cast<int>(visible.minAt) + 1;
    SUB_DATA_RANGE_OF_GRAPH_DISPLAY_MAX_POINT = static_cast<int>(visible.maxAt) + 1;
    SUB_DATA_RANGE_OF_GRAPH_DISPLAY_AVERAGE = visible.Average();
}

} // namespace talix
