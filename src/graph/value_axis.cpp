/*
 * Keeps one channel's vertical range and derives from it the pixel scale, the grid step and the
 * grid values the drawing uses, along with zoom, scroll and visible-point statistics. The range
 * comes from fitValueRange or setValueRangeWithMargin. setValueScale must run before setValueGrid,
 * because the grid step is chosen over the padded range that the scale sets. Zoom and scroll keep
 * the range within ±kValueLimit.
 */
#include "graph/value_axis.h"

#include "core/format.h"
#include "core/texts.h"
#include "data/channel.h"
#include "data/chunked_series.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace talix {

namespace {

constexpr double kMargin = 2.5;
constexpr double kMinimumSpan = 0.5;
constexpr double kStepFactor = 1.05;
constexpr double kScrollShare = 0.05;
constexpr double kFullSpan = 2.0 * ValueAxis::kValueLimit;
constexpr int kMaxGridLines = 10000;
// Grid values at least this many label lines apart: labels a line high never touch.
constexpr double kLabelSpacing = 1.5;

// Halves round upward: 0.25 gives 0.3, −0.25 gives −0.2.
double roundOneDecimal(double v) {
    return std::floor(v * 10.0 + 0.5) / 10.0;
}

} // namespace

void ValueAxis::setChannel(const Channel& source) {
    channel = &source;
    fitValueRange();
}

void ValueAxis::fitValueRange() {
    if (!channel || channel->size() < 1) return;
    shownTop = channel->convertedMaximum() + kMargin;
    shownBottom = channel->convertedMinimum() - kMargin;
}

void ValueAxis::setValueRangeWithMargin(double min, double max) {
    shownTop = max + kMargin;
    shownBottom = min - kMargin;
}

void ValueAxis::setValueScale(double height, double letterHeight) {
    // Example: height 400, letterHeight 20 gives top 0.1, bottom 0.125 and data 0.775; with a span
    // of 10, valuePerPixel is 10/310 and paddedTop lies about 1.29 above shownTop.
    const double top = kTopMarginLines * letterHeight / height;
    const double bottom = kBottomMarginLines * letterHeight / height;
    const double data = 1.0 - top - bottom;
    const double shownSpan = span();
    valuePerPixel = shownSpan / (data * height);
    paddedTop = shownTop + (top / data) * shownSpan;
    paddedBottom = shownBottom - (bottom / data) * shownSpan;
}

void ValueAxis::setValueGrid(double height, double digitsHeight) {
    // Example: a padded span of 100, digitsHeight 20 and height 400 give needed 7.5; the loop
    // tries 0.1 … 5 and stops at 10.
    const double needed = (paddedTop - paddedBottom) * kLabelSpacing * digitsHeight / height;
    // 0.1, 0.2, 0.5, 1, 2, 5, 10, ... (each a whole number over ten, so exact from 1 on)
    // until one is greater than needed.
    for (double power = 1.0; std::isfinite(power); power *= 10.0) {
        for (const double mantissa : {1.0, 2.0, 5.0}) {
            gridStep = mantissa * power / 10.0;
            if (gridStep > needed) return;
        }
    }
}

double ValueAxis::firstDataTick() const {
    const double s = gridStep;
    // Takes the multiple of the step at or below the bottom, rounded to a decimal to shed error,
    // then steps once up if it fell below. Example: step 0.2, bottom −1.3 → floor(−6.5) = −7 →
    // −1.4 → −1.2.
    double q = roundOneDecimal(s * std::floor(shownBottom / s));
    if (q < shownBottom) q += s;
    return q;
}

std::vector<double> ValueAxis::dataTicks() const {
    std::vector<double> ticks;
    const double s = gridStep;
    // A step that is not positive, or a non-finite edge, gives no ticks.
    if (!(s > 0.0) || !std::isfinite(shownBottom) || !std::isfinite(shownTop)) return ticks;
    const double first = firstDataTick();
    // Each value from the first by whole steps, so no error accumulates; the
    // top edge itself belongs to the grid.
    const double top = shownTop + s * 1e-9;
    // At most kMaxGridLines values, whatever the step and range.
    for (int k = 0; k < kMaxGridLines; ++k) {
        const double v = first + k * s;
        if (v > top) break;
        ticks.push_back(roundOneDecimal(v));
    }
    return ticks;
}

QString ValueAxis::valueLabel(double gridValue) const {
    const QString pattern = gridStep < 1.0 ? Texts::oneDecimalPattern() : Texts::integerPattern();
    return shownNumberText(gridValue, pattern) + QLatin1Char(' ');
}

bool ValueAxis::dataZoomIn() {
    const double shownSpan = span();
    // Spans within rounding of the floor count as on it (see the time axis).
    const double tolerance = 8.0 * std::numeric_limits<double>::epsilon() *
                             std::max({std::abs(shownTop), std::abs(shownBottom), kMinimumSpan});
    if (shownSpan <= kMinimumSpan + tolerance) return false;
    // Zooms about the centre and never below kMinimumSpan. Example: a span of 0.51 would become
    // 0.486, so it is set to 0.5, and the next call returns false.
    const double newSpan = std::max(shownSpan / kStepFactor, kMinimumSpan);
    const double centre = (shownTop + shownBottom) / 2.0;
    shownTop = centre + newSpan / 2.0;
    shownBottom = centre - newSpan / 2.0;
    return true;
}

bool ValueAxis::dataZoomOut() {
    const double shownSpan = span();
    if (shownSpan >= kFullSpan) return false;
    const double newSpan = shownSpan * kStepFactor;
    const double centre = (shownTop + shownBottom) / 2.0;
    if (newSpan >= kFullSpan) {
        shownTop = kValueLimit;
        shownBottom = -kValueLimit;
    } else if (centre + newSpan / 2.0 >= kValueLimit) {
        shownTop = kValueLimit;
        shownBottom = kValueLimit - newSpan;
    } else if (centre - newSpan / 2.0 <= -kValueLimit) {
        shownBottom = -kValueLimit;
        shownTop = -kValueLimit + newSpan;
    } else {
        shownTop = centre + newSpan / 2.0;
        shownBottom = centre - newSpan / 2.0;
    }
    return true;
}

bool ValueAxis::dataUp() {
    // Moves up by 5 % of the span; a step that would reach the limit instead puts the top on the
    // limit with the span unchanged.
    if (shownTop >= kValueLimit) return false;
    const double shownSpan = span();
    const double step = kScrollShare * shownSpan;
    if (shownTop + step < kValueLimit) {
        shownTop += step;
        shownBottom += step;
    } else {
        shownTop = kValueLimit;
        shownBottom = kValueLimit - shownSpan;
    }
    return true;
}

bool ValueAxis::dataDown() {
    if (shownBottom <= -kValueLimit) return false;
    const double shownSpan = span();
    const double step = kScrollShare * shownSpan;
    if (shownBottom - step > -kValueLimit) {
        shownBottom -= step;
        shownTop -= step;
    } else {
        shownBottom = -kValueLimit;
        shownTop = -kValueLimit + shownSpan;
    }
    return true;
}

void ValueAxis::resetShownStatistics() {
    shownMinimumPoint = 0;
    shownMaximumPoint = 0;
    shownAverage = 0.0;
}

void ValueAxis::setShownStatistics(int startPoint, int endPoint, const ChunkedSeries& values) {
    // endPoint below 1 leaves the statistics as they are. startPoint below 1 counts as 1 and
    // endPoint is clipped to the series, turning 1-based [start, end] into 0-based [from, to).
    // Example: start 0, end 5, three values → [0, 3).
    if (endPoint < 1) return;
    const auto from = static_cast<std::size_t>(std::max(startPoint, 1) - 1);
    const auto to = std::min(static_cast<std::size_t>(endPoint), values.size());
    if (from < to) setShownStatistics(RangeStatistics::over(values, from, to));
}

void ValueAxis::setShownStatistics(const RangeStatistics& visible) {
    if (visible.count == 0) return;
    // Back to 1-based point numbers; a count of 0 keeps the previous values.
    shownMinimumPoint = static_cast<int>(visible.minAt) + 1;
    shownMaximumPoint = static_cast<int>(visible.maxAt) + 1;
    shownAverage = visible.average();
}

} // namespace talix
