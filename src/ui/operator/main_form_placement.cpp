/*
 * Saves and restores the main window's size and position as whole twips under the "MainForm"
 * settings section, converting to and from pixels for the window's screen. Restoring reads each
 * value with a default of 90 % of the screen, centred, then resizes and moves the window. Storing
 * skips a minimised, maximised or full-screen window, so only a normal-state geometry is written.
 */
#include "ui/operator/main_form_placement.h"

#include "core/app_settings.h"
#include "core/numbers.h"
#include "core/settings_store.h"
#include "ui/display/twips.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace talix {
namespace {

const QString kSection = QStringLiteral("MainForm");
const QString kWidthKey = QStringLiteral("SizeW");
const QString kHeightKey = QStringLiteral("SizeH");
const QString kTopKey = QStringLiteral("PosiT");
const QString kLeftKey = QStringLiteral("PosiL");
constexpr double kDefaultShare = 0.9;

// Rounds to the nearest whole twip, halves away from zero: 1234.5 is written as "1235".
QString TwipsText(double twips) {
    return QString::number(std::llround(twips));
}

// The default goes in as the same rounded text that saving writes, so a missing key and a freshly
// saved default read back alike.
double Read(const QString& key, double defaultTwips) {
    return LeadingNumber(GetSetting(AppName(), kSection, key, TwipsText(defaultTwips)));
}

// A non-finite result becomes 0, and clamping to plus or minus one million keeps the rounding and
// the int cast in range.
int Px(double twips, const QWidget& w, Qt::Orientation axis) {
    const double pixels = TwipsToPixels(twips, &w, axis);
    if (!std::isfinite(pixels)) return 0;
    return static_cast<int>(std::lround(std::clamp(pixels, -1e6, 1e6)));
}

} // namespace

// For a screen of 15360 by 11520 twips this gives 13824 by 10368, top 576 and left 768.
PlacementTwips DefaultMainFormPlacement(double screenWidthTwips, double screenHeightTwips) {
    PlacementTwips p;
    p.width = screenWidthTwips * kDefaultShare;
    p.height = screenHeightTwips * kDefaultShare;
    p.top = (screenHeightTwips - p.height) / 2.0;
    p.left = (screenWidthTwips - p.width) / 2.0;
    return p;
}

PlacementTwips LoadMainFormPlacement(const PlacementTwips& defaults) {
    PlacementTwips p;
    p.width = Read(kWidthKey, defaults.width);
    p.height = Read(kHeightKey, defaults.height);
    p.top = Read(kTopKey, defaults.top);
    p.left = Read(kLeftKey, defaults.left);
    return p;
}

void SaveMainFormPlacement(const PlacementTwips& placement) {
    const QString app = AppName();
    SaveSetting(app, kSection, kWidthKey, TwipsText(placement.width));
    SaveSetting(app, kSection, kHeightKey, TwipsText(placement.height));
    SaveSetting(app, kSection, kTopKey, TwipsText(placement.top));
    SaveSetting(app, kSection, kLeftKey, TwipsText(placement.left));
}

void RestoreMainFormPlacement(QWidget& window) {
    // Used only when the window has no screen; the size is in pixels, converted to twips below
    // like a real screen.
    QSize screen(1024, 768);
    if (const QScreen* s = window.screen()) screen = s->geometry().size();
    const PlacementTwips defaults = DefaultMainFormPlacement(
        PixelsToTwips(screen.width(), &window), PixelsToTwips(screen.height(), &window, Qt::Vertical));
    const PlacementTwips p = LoadMainFormPlacement(defaults);
    // A size the window cannot take is limited by the window itself (its minimum and maximum).
    window.resize(std::max(1, Px(p.width, window, Qt::Horizontal)),
                  std::max(1, Px(p.height, window, Qt::Vertical)));
    window.move(Px(p.left, window, Qt::Horizontal), Px(p.top, window, Qt::Vertical));
}

void StoreMainFormPlacement(const QWidget& window) {
    // Any one of these state bits is enough to skip saving, leaving the last normal-state
    // placement stored.
    if (window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    PlacementTwips p;
    p.width = PixelsToTwips(window.width(), &window);
    p.height = PixelsToTwips(window.height(), &window, Qt::Vertical);
    p.top = PixelsToTwips(window.y(), &window, Qt::Vertical);
    p.left = PixelsToTwips(window.x(), &window);
    SaveMainFormPlacement(p);
}

} // namespace talix
