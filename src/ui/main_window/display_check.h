#pragma once
// Whether the windowing system the toolkit would use is there. Without one the
// toolkit ends the process with an abort, so start-up asks first and says so.
#include <QProcessEnvironment>

namespace talix {

// True when the platform chosen (QT_QPA_PLATFORM, a list separated by ';', else
// X11 or Wayland) has what it needs: DISPLAY for xcb, WAYLAND_DISPLAY for
// wayland. Any other platform (offscreen, vnc, eglfs) is left to the toolkit.
bool displayAvailable(const QProcessEnvironment& environment);

} // namespace talix
