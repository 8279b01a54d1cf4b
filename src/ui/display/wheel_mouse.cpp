/*
 * Turns wheel events on one window into MouseWheel signals carrying a direction and a modifier
 * code. Initialize installs an event filter and marks the window with a property that points back
 * at this listener, which allows at most one listener per window. Terminate undoes both steps, and
 * the destructor calls it. The filter never consumes the event. A busy flag stops a listener that
 * causes another wheel event from re-entering the signal.
 */
#include "ui/display/wheel_mouse.h"

#include <QEvent>
#include <QVariant>
#include <QWheelEvent>
#include <QWidget>

namespace talix {
namespace {

// The listener of a window is kept on the window itself, so there is no registry
// to outlive either side.
constexpr char kListenerProperty[] = "talix_wheel_listener";

QObject* ListenerOf(const QWidget* window) {
    // The listener is stored as a QPointer, so this reads null once that listener object has been
    // deleted.
    return window->property(kListenerProperty).value<QPointer<QObject>>().data();
}

} // namespace

clsWheelMouse::clsWheelMouse(QObject* parent) : QObject(parent) {}

clsWheelMouse::~clsWheelMouse() {
    Terminate();
}

bool clsWheelMouse::Initialize(QWidget* window) {
    if (active_ || window == nullptr) return false;
    // A window that already has a live listener refuses a second one.
    if (ListenerOf(window) != nullptr) return false;
    owner_ = window;
    window->setProperty(kListenerProperty, QVariant::fromValue(QPointer<QObject>(this)));
    window->installEventFilter(this);
    active_ = true;
    return true;
}

void clsWheelMouse::Terminate() {
    if (!active_) return;
    if (owner_ != nullptr) {
        owner_->removeEventFilter(this);
        // The property is cleared only while it still names this object, so another object's entry
        // is never wiped.
        if (ListenerOf(owner_) == this) owner_->setProperty(kListenerProperty, QVariant());
    }
    active_ = false;
}

void clsWheelMouse::raiseMyEvent(int iniVector, int inShift) {
    emit MouseWheel(iniVector, inShift);
}

bool clsWheelMouse::ValuesOf(const QWheelEvent& event, WheelValues& values) {
    const int delta = event.angleDelta().y();
    // Events with no vertical turn, such as a purely horizontal scroll, raise nothing.
    if (delta == 0) return false;
    values.iniVector = delta < 0 ? -1 : 1;
    // The code is Shift = 1 plus Ctrl = 2, so Shift+Ctrl gives 3 and no modifier gives 0.
    values.inShift = (event.modifiers().testFlag(Qt::ShiftModifier) ? 1 : 0) +
                     (event.modifiers().testFlag(Qt::ControlModifier) ? 2 : 0);
    return true;
}

bool clsWheelMouse::eventFilter(QObject* watched, QEvent* event) {
    // busy_ drops wheel events that arrive while a MouseWheel handler is still running.
    if (active_ && !busy_ && watched == owner_ && event->type() == QEvent::Wheel) {
        WheelValues values;
        if (ValuesOf(*static_cast<QWheelEvent*>(event), values)) {
            const QPointer<clsWheelMouse> self(this); // a listener may delete this object
            busy_ = true;
            raiseMyEvent(values.iniVector, values.inShift);
            // If a handler deleted this object, its members must not be touched, so busy_ is reset
            // only when self survived.
            if (self != nullptr) busy_ = false;
        }
    }
    return false; // the window handles the event as before
}

} // namespace talix
