#pragma once
// The shades of the operation panel's status area: pure red and pure green.
#include "app/status_lines.h"

#include <QColor>

namespace talix {

inline const QColor kStatusRed{255, 0, 0};
inline const QColor kStatusGreen{0, 255, 0};

// The shade a status line's value is drawn in.
inline QColor statusShade(StatusColor color) {
    switch (color) {
    case StatusColor::Red:
        return kStatusRed;
    case StatusColor::Green:
        return kStatusGreen;
    case StatusColor::Black:
        break;
    }
    return Qt::black;
}

} // namespace talix
