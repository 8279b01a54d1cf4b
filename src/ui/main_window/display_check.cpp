/*
 * Decides from the environment alone whether the platform the toolkit would choose can start,
 * trying the QT_QPA_PLATFORM entries in order; the first usable one wins.
 */
#include "ui/main_window/display_check.h"

#include <QStringList>

namespace talix {

bool displayAvailable(const QProcessEnvironment& environment) {
    const bool x11 = !environment.value(QStringLiteral("DISPLAY")).isEmpty();
    const bool wayland = !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
    const QString platforms = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    if (platforms.isEmpty()) return x11 || wayland;
    for (const QString& entry : platforms.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed(); // options follow a ':'
        if (name == QLatin1String("xcb")) {
            if (x11) return true;
        } else if (name.startsWith(QLatin1String("wayland"))) {
            if (wayland) return true;
        } else {
            // For example, "xcb;offscreen" with no DISPLAY skips xcb and returns true at
            // offscreen.
            return true;
        }
    }
    return false;
}

} // namespace talix
