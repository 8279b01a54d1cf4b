/*
 * Stores and restores the main window's size and position in twips under the MainForm section, and
 * keeps the window inside a screen's available area. restoreMainFormPlacement computes defaults
 * from the screen and reads the four stored values with those as fallbacks. It then converts them
 * to pixels and places the window through placeWithinArea, which bounds the size and clamps the
 * frame into the area. keepWindowOnScreen applies the same bounding to the current geometry.
 * storeMainFormPlacement writes the geometry back unless the window is minimised, maximised or
 * full screen.
 */
#include "ui/main_window/main_window_placement.h"

#include "core/app_settings.h"
#include "core/numbers.h"
#include "core/settings_store.h"
#include "ui/common/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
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

// Twips are stored as whole numbers: 1234.6 is saved as "1235".
QString twipsText(double twips) {
    return QString::number(std::llround(twips));
}

// A missing key yields the default, rounded to whole twips, as the text that leadingNumber reads.
double read(const QString& key, double defaultTwips) {
    return leadingNumber(setting(appName(), kSection, key, twipsText(defaultTwips)));
}

} // namespace

// The default fills 90% of the screen in each direction and is centred; a 15360 x 11520 twip
// screen gives 13824 x 10368 at left 768, top 576.
PlacementTwips defaultMainFormPlacement(double screenWidthTwips, double screenHeightTwips) {
    PlacementTwips p;
    p.width = screenWidthTwips * kDefaultShare;
    p.height = screenHeightTwips * kDefaultShare;
    p.top = (screenHeightTwips - p.height) / 2.0;
    p.left = (screenWidthTwips - p.width) / 2.0;
    return p;
}

PlacementTwips loadMainFormPlacement(const PlacementTwips& defaults) {
    PlacementTwips p;
    p.width = read(kWidthKey, defaults.width);
    p.height = read(kHeightKey, defaults.height);
    p.top = read(kTopKey, defaults.top);
    p.left = read(kLeftKey, defaults.left);
    return p;
}

// Each value is rounded to whole twips before it is saved, so a later load returns the rounded
// figures.
void saveMainFormPlacement(const PlacementTwips& placement) {
    const QString app = appName();
    saveSetting(app, kSection, kWidthKey, twipsText(placement.width));
    saveSetting(app, kSection, kHeightKey, twipsText(placement.height));
    saveSetting(app, kSection, kTopKey, twipsText(placement.top));
    saveSetting(app, kSection, kLeftKey, twipsText(placement.left));
}

// An invalid area leaves the frame unchanged. Otherwise the size is cut to the area and the corner
// clamped so the whole rect lies inside; a frame 500 wide at left 900 in an area spanning 0 to
// 1000 moves to left 500.
QRect clampToArea(const QRect& frame, const QRect& available) {
    if (!available.isValid()) return frame;
    const int width = std::min(frame.width(), available.width());
    const int height = std::min(frame.height(), available.height());
    const int left = std::clamp(frame.left(), available.left(), available.left() + available.width() - width);
    const int top = std::clamp(frame.top(), available.top(), available.top() + available.height() - height);
    return {left, top, width, height};
}

QRect placeWithinArea(const StoredPlace& stored, const QSize& minimum, const QMargins& frame,
                      const QRect& available) {
    // Non-finite stored values fall back to the given default, and very large ones are capped at a
    // million before rounding so the conversion to int stays in range.
    const auto whole = [](double value, int fallback) {
        if (!std::isfinite(value)) return fallback;
        return static_cast<int>(std::lround(std::clamp(value, -1e6, 1e6)));
    };
    // The room left inside the area once the frame is taken off, never less than 1.
    const int roomWidth = std::max(1, available.width() - frame.left() - frame.right());
    const int roomHeight = std::max(1, available.height() - frame.top() - frame.bottom());
    // The inner size is first raised to the window's minimum and then cut to the room, so when the
    // minimum exceeds the room, the room wins.
    const int width = std::min(std::max(whole(stored.width, 0), minimum.width()), roomWidth);
    const int height = std::min(std::max(whole(stored.height, 0), minimum.height()), roomHeight);
    // stored.left and stored.top are the frame's corner, so the outer rect adds the frame margins
    // to the inner size before clamping; a 30 px title bar on a 600 px inner height gives a 630 px
    // outer height.
    const QRect outer(whole(stored.left, available.left()), whole(stored.top, available.top()),
                      width + frame.left() + frame.right(), height + frame.top() + frame.bottom());
    const QRect placed = clampToArea(outer, available);
    // The inner rect is the clamped frame's corner shifted in by the frame margins, with the
    // bounded inner size.
    return {placed.left() + frame.left(), placed.top() + frame.top(), width, height};
}

namespace {

// The frame the window manager puts around the window: its own once shown,
// else the style's title bar as a guess.
QMargins frameMargins(const QWidget& window) {
    // Only a visible window whose frame differs from its inner geometry has real margins;
    // otherwise the top margin is taken from the style's title-bar height and the other sides are
    // 0.
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    if (window.isVisible() && outer != inner)
        return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                outer.bottom() - inner.bottom()};
    return {0, window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window), 0, 0};
}

// The smallest the window may be: its own minimum, or its layout's.
QSize minimumOf(const QWidget& window) {
    // expandedTo takes the larger value in each dimension: a minimum of 300x0 and a hint of
    // 200x150 give 300x150.
    return window.minimumSize().expandedTo(window.minimumSizeHint());
}

void applyPlace(QWidget& window, const StoredPlace& stored) {
    const QMargins frame = frameMargins(window);
    const auto finite = [](double value) {
        return std::isfinite(value) ? std::clamp(value, -1e6, 1e6) : 0.0;
    };
    // The screen is chosen by the stored rect's centre; non-finite values count as 0 and negative
    // sizes as 0, so a broken setting still gives a point.
    const QPoint centre(static_cast<int>(finite(stored.left) + std::max(0.0, finite(stored.width)) / 2),
                        static_cast<int>(finite(stored.top) + std::max(0.0, finite(stored.height)) / 2));
    const QScreen* target = QGuiApplication::screenAt(centre);
    // A centre that lies on no screen falls back to the window's own screen; with no screen at
    // all, the window is left as it is.
    if (target == nullptr) target = window.screen();
    if (target == nullptr) return;
    const QRect inner = placeWithinArea(stored, minimumOf(window), frame, target->availableGeometry());
    window.resize(inner.size());
    // move() places the frame's top left.
    window.move(inner.topLeft() - QPoint(frame.left(), frame.top()));
}

} // namespace

void restoreMainFormPlacement(QWidget& window) {
    // The size used for the defaults when the window has no screen yet.
    QSize screen(1024, 768);
    if (const QScreen* s = window.screen()) screen = s->geometry().size();
    const PlacementTwips defaults = defaultMainFormPlacement(
        pixelsToTwips(screen.width(), &window), pixelsToTwips(screen.height(), &window, Qt::Vertical));
    const PlacementTwips p = loadMainFormPlacement(defaults);
    // Horizontal values convert in the default direction and vertical ones with Qt::Vertical,
    // matching how they were saved.
    applyPlace(window, {twipsToPixels(p.left, &window), twipsToPixels(p.top, &window, Qt::Vertical),
                        twipsToPixels(p.width, &window), twipsToPixels(p.height, &window, Qt::Vertical)});
}

void keepWindowOnScreen(QWidget& window) {
    // Minimised, maximised and full-screen windows are left as they are.
    if (window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    const QRect inner = window.geometry();
    const QMargins frame = frameMargins(window);
    const QRect outer = inner.marginsAdded(frame);
    // The screen is chosen by the centre of the outer frame, and the frame's corner is passed as
    // the position, as placeWithinArea expects.
    const QScreen* target = QGuiApplication::screenAt(outer.center());
    if (target == nullptr) target = window.screen();
    if (target == nullptr) return;
    const QRect placed =
        placeWithinArea({static_cast<double>(outer.left()), static_cast<double>(outer.top()),
                         static_cast<double>(inner.width()), static_cast<double>(inner.height())},
                        minimumOf(window), frame, target->availableGeometry());
    // A window that already fits is neither resized nor moved.
    if (placed == inner) return;
    window.resize(placed.size());
    window.move(placed.topLeft() - QPoint(frame.left(), frame.top()));
}

void storeMainFormPlacement(const QWidget& window) {
    // A minimised, maximised or full-screen window writes nothing, so the last normal placement
    // stays stored.
    if (window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    PlacementTwips p;
    p.width = pixelsToTwips(window.width(), &window);
    p.height = pixelsToTwips(window.height(), &window, Qt::Vertical);
    // For a top-level window, x() and y() give the frame's top left, the same corner that
    // restoring passes to move().
    p.top = pixelsToTwips(window.y(), &window, Qt::Vertical);
    p.left = pixelsToTwips(window.x(), &window);
    saveMainFormPlacement(p);
}

} // namespace talix
