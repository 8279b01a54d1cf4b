/*
 * Converts between twips and pixels by scaling with the logical DPI of a widget. Without a widget
 * it uses the primary screen, and with no screen at all it falls back to 96.
 */
#include "ui/common/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace talix {

namespace {

double logicalDpi(const QWidget* w, Qt::Orientation axis) {
    if (w) return axis == Qt::Horizontal ? w->logicalDpiX() : w->logicalDpiY();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 96.0;
    return axis == Qt::Horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
}

} // namespace

double twipsToPixels(double twips, const QWidget* w, Qt::Orientation axis) {
    return twips * logicalDpi(w, axis) / kTwipsPerInch;
}

int twipsToPx(double twips, const QWidget* w, Qt::Orientation axis) {
    const double pixels = twipsToPixels(twips, w, axis);
    if (!std::isfinite(pixels)) return 0;
    // Clamped to plus or minus a million before lround, so a huge finite length cannot overflow
    // the int. For example, 1440 twips at 96 DPI gives 96.0 and returns 96.
    return static_cast<int>(std::lround(std::clamp(pixels, -1e6, 1e6)));
}

double pixelsToTwips(double pixels, const QWidget* w, Qt::Orientation axis) {
    return pixels * kTwipsPerInch / logicalDpi(w, axis);
}

} // namespace talix
