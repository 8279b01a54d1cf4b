/*
 * Attaches one listener to one window as an event filter and re-emits each vertical wheel event as
 * mouseWheel with a direction and a key-state code. The window still handles the event itself. The
 * listener is recorded as a dynamic property on the window. initialize checks that property to
 * refuse a second listener, and terminate clears it only when it still names this object.
 */
#include "ui/common/wheel_listener.h"

#include <QEvent>
#include <QVariant>
#include <QWheelEvent>
#include <QWidget>

namespace talix {
namespace {

// The listener of a window is kept on the window itself, so there is no registry
// to outlive either side.
constexpr char kListenerProperty[] = "talix_wheel_listener";

QObject* listenerOf(const QWidget* window) {
    // The property holds a QPointer, so it reads as null once its listener is destroyed and then
    // does not block a new listener.
    return window->property(kListenerProperty).value<QPointer<QObject>>().data();
}

} // namespace

WheelListener::WheelListener(QObject* parent) : QObject(parent) {}

WheelListener::~WheelListener() {
    terminate();
}

bool WheelListener::initialize(QWidget* window) {
    if (m_active || window == nullptr) return false;
    if (listenerOf(window) != nullptr) return false;
    m_owner = window;
    window->setProperty(kListenerProperty, QVariant::fromValue(QPointer<QObject>(this)));
    window->installEventFilter(this);
    m_active = true;
    return true;
}

void WheelListener::terminate() {
    if (!m_active) return;
    // The window may already be gone; m_owner is then null and there is nothing left to detach
    // from.
    if (m_owner != nullptr) {
        m_owner->removeEventFilter(this);
        if (listenerOf(m_owner) == this) m_owner->setProperty(kListenerProperty, QVariant());
    }
    m_active = false;
}

void WheelListener::raiseMyEvent(int iniVector, int inShift) {
    emit mouseWheel(iniVector, inShift);
}

bool WheelListener::valuesOf(const QWheelEvent& event, WheelValues& values) {
    const int delta = event.angleDelta().y();
    if (delta == 0) return false;
    // Only the sign of the vertical delta counts, so any positive delta gives 1 however large the
    // step.
    values.iniVector = delta < 0 ? -1 : 1;
    // Shift adds 1 and Ctrl adds 2, so Shift with Ctrl gives 3; other modifiers are ignored.
    values.inShift = (event.modifiers().testFlag(Qt::ShiftModifier) ? 1 : 0) +
                     (event.modifiers().testFlag(Qt::ControlModifier) ? 2 : 0);
    return true;
}

bool WheelListener::eventFilter(QObject* watched, QEvent* event) {
    if (m_active && !m_busy && watched == m_owner && event->type() == QEvent::Wheel) {
        WheelValues values;
        if (valuesOf(*static_cast<QWheelEvent*>(event), values)) {
            const QPointer<WheelListener> self(this); // a listener may delete this object
            m_busy = true;
            raiseMyEvent(values.iniVector, values.inShift);
            // A slot may have deleted this object during the emit; the guard keeps m_busy from
            // being written into freed memory.
            if (self != nullptr) m_busy = false;
        }
    }
    return false; // the window handles the event as before
}

} // namespace talix
