#pragma once
// Turns the wheel events a window receives into the mouseWheel event of the
// program: direction 1 (turned away from the user) or -1 (towards the user) and
// the key state 1 = Shift + 2 = Ctrl. The window still handles every wheel event
// itself; the object only listens. At most one object listens to a window.
#include <QObject>
#include <QPointer>

class QWheelEvent;
class QWidget;

namespace talix {

class WheelListener : public QObject {
    Q_OBJECT
public:
    explicit WheelListener(QObject* parent = nullptr);
    ~WheelListener() override; // detaches

    // Attaches to a window. False when this object listens already, the window is
    // none, or another object listens to that window.
    bool initialize(QWidget* window);
    // Detaches; no more events afterwards.
    void terminate();

    QWidget* ownerhWnd() const { return m_owner; }
    bool isActive() const { return m_active; }

    void raiseMyEvent(int iniVector, int inShift);

    // The direction and key state a wheel event stands for; none for an event
    // without vertical turn (a horizontal wheel, the start or end of a touchpad
    // scroll).
    struct WheelValues {
        int iniVector = 0;
        int inShift = 0;
    };
    static bool valuesOf(const QWheelEvent& event, WheelValues& values);

signals:
    void mouseWheel(int iniVector, int inShift);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_owner;
    bool m_active = false;
    bool m_busy = false; // a wheel event sent while the listener runs does not notify again
};

} // namespace talix
