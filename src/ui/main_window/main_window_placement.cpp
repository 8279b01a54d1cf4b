#include "ui/main_window/main_window_placement.h"

#include "core/app_settings.h"
#include "core/numbers.h"
#include "core/settings_store.h"
#include "ui/common/twips.h"

#include <QGuiApplication>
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

QString twipsText(double twips) {
    return QString::number(std::llround(twips));
}

double read(const QString& key, double defaultTwips) {
    return leadingNumber(setting(appName(), kSection, key, twipsText(defaultTwips)));
}

} // namespace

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

void saveMainFormPlacement(const PlacementTwips& placement) {
    const QString app = appName();
    saveSetting(app, kSection, kWidthKey, twipsText(placement.width));
    saveSetting(app, kSection, kHeightKey, twipsText(placement.height));
    saveSetting(app, kSection, kTopKey, twipsText(placement.top));
    saveSetting(app, kSection, kLeftKey, twipsText(placement.left));
}

QRect clampToArea(const QRect& frame, const QRect& available) {
    if (!available.isValid()) return frame;
    const int width = std::min(frame.width(), available.width());
    const int height = std::min(frame.height(), available.height());
    const int left = std::clamp(frame.left(), available.left(), available.left() + available.width() - width);
    const int top = std::clamp(frame.top(), available.top(), available.top() + available.height() - height);
    return {left, top, width, height};
}

void restoreMainFormPlacement(QWidget& window) {
    QSize screen(1024, 768);
    if (const QScreen* s = window.screen()) screen = s->geometry().size();
    const PlacementTwips defaults = defaultMainFormPlacement(
        pixelsToTwips(screen.width(), &window), pixelsToTwips(screen.height(), &window, Qt::Vertical));
    const PlacementTwips p = loadMainFormPlacement(defaults);
    // A size the window cannot take is limited by the window itself (its minimum and maximum).
    const QRect stored(twipsToPx(p.left, &window), twipsToPx(p.top, &window, Qt::Vertical),
                       std::max(1, twipsToPx(p.width, &window)),
                       std::max(1, twipsToPx(p.height, &window, Qt::Vertical)));
    const QScreen* target = QGuiApplication::screenAt(stored.center());
    if (target == nullptr) target = window.screen();
    const QRect placed = target ? clampToArea(stored, target->availableGeometry()) : stored;
    window.resize(placed.size());
    window.move(placed.topLeft());
}

void storeMainFormPlacement(const QWidget& window) {
    if (window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    PlacementTwips p;
    p.width = pixelsToTwips(window.width(), &window);
    p.height = pixelsToTwips(window.height(), &window, Qt::Vertical);
    p.top = pixelsToTwips(window.y(), &window, Qt::Vertical);
    p.left = pixelsToTwips(window.x(), &window);
    saveMainFormPlacement(p);
}

} // namespace talix
