/*
 * Converts between twips and pixels along one axis using the logical DPI of a widget. Without a
 * widget it uses the primary screen's DPI, and without a screen it uses 96.
 */
#include "ui/display/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace talix {

namespace {

double LogicalDpi(const QWidget* w, Qt::Orientation axis) {
    if (w) return axis == Qt::Horizontal ? w->logicalDpiX() : w->logicalDpiY();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no widget and no screen, for example before the application has a display, 96 dpi is
    // assumed.
    if (!screen) return 96.0;
    return axis == Qt::Horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
}

} // namespace

double TwipsToPixels(double twips, const QWidget* w, Qt::Orientation axis) {
    // For example, at 96 dpi the result is twips * 96 / kTwipsPerInch. PixelsToTwips is the exact
    // inverse.
    return twips * LogicalDpi(w, axis) / kTwipsPerInch;
}

double PixelsToTwips(double pixels, const QWidget* w, Qt::Orientation axis) {
    return pixels * kTwipsPerInch / LogicalDpi(w, axis);
}

} // namespace talix
