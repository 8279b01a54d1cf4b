// The wheel listener: direction and key state of each wheel event, one listener
// per window, the window keeping its own wheel handling, detaching.
#include "support/ui_display_test_support.h"

#include "ui/common/wheel_listener.h"

#include <QApplication>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QWidget>

namespace talix {
namespace {

// A window that counts the wheel events it handles itself.
class WheelWindow : public QWidget {
public:
    // Counts the wheel events that reach the window's own handler, to show the listener passes
    // them on.
    int wheels = 0;
    int others = 0;

protected:
    void wheelEvent(QWheelEvent* event) override {
        ++wheels;
        event->accept();
    }
    // Counts key presses, to show events other than the wheel also reach the window.
    void keyPressEvent(QKeyEvent*) override { ++others; }
};

// The turn goes in as the angle delta with no pixel delta or scroll phase. sendEvent delivers at
// once, so the counts are up to date when it returns.
void sendWheel(QWidget* target, QPoint angle, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), angle, Qt::NoButton, keys, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(target, &event);
}

// delta is the vertical turn; iniVector and inShift are the two expected signal arguments. The
// cases expect Shift to give 1, Ctrl 2, both 3 and Alt nothing. The direction is only the sign of
// delta, so 15 gives 1 and -240 gives -1.
struct WheelCase {
    const char* name;
    int delta;
    Qt::KeyboardModifiers keys;
    int iniVector;
    int inShift;
};

class WheelValues : public ::testing::TestWithParam<WheelCase> {};

TEST_P(WheelValues, DirectionAndKeyState) {
    const WheelCase& c = GetParam();
    WheelWindow window;
    WheelListener wheel;
    ASSERT_TRUE(wheel.initialize(&window));
    QSignalSpy events(&wheel, &WheelListener::mouseWheel);
    sendWheel(&window, QPoint(0, c.delta), c.keys);
    ASSERT_EQ(events.count(), 1);
    EXPECT_EQ(events[0][0].toInt(), c.iniVector);
    EXPECT_EQ(events[0][1].toInt(), c.inShift);
    // One event both notifies the listener and still reaches the window's handler.
    EXPECT_EQ(window.wheels, 1); // the window still handles it
}

INSTANTIATE_TEST_SUITE_P(Cases, WheelValues,
                         ::testing::Values(WheelCase{"AwayNoKeys", 120, Qt::NoModifier, 1, 0},
                                           WheelCase{"TowardsWithCtrl", -120, Qt::ControlModifier, -1, 2},
                                           WheelCase{"AwayWithShiftAndCtrl", 120,
                                                     Qt::ShiftModifier | Qt::ControlModifier, 1, 3},
                                           WheelCase{"TowardsWithShift", -120, Qt::ShiftModifier, -1, 1},
                                           WheelCase{"HighResolutionStep", 15, Qt::NoModifier, 1, 0},
                                           WheelCase{"OtherKeysDoNotCount", -240, Qt::AltModifier, -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// initialize is expected to fail on a null window, on a listener that is already attached and on a
// window that already has a listener.
TEST(WheelMouse, AttachingRules) {
    WheelWindow window;
    WheelListener first;
    WheelListener second;
    EXPECT_FALSE(first.isActive());
    EXPECT_EQ(first.ownerhWnd(), nullptr);
    EXPECT_FALSE(first.initialize(nullptr));
    ASSERT_TRUE(first.initialize(&window));
    EXPECT_EQ(first.ownerhWnd(), &window);
    EXPECT_FALSE(first.initialize(&window)); // active already
    WheelWindow other;
    EXPECT_FALSE(first.initialize(&other));
    EXPECT_FALSE(second.initialize(&window)); // the window has a listener

    QSignalSpy firstEvents(&first, &WheelListener::mouseWheel);
    QSignalSpy secondEvents(&second, &WheelListener::mouseWheel);
    sendWheel(&window, QPoint(0, 120));
    EXPECT_EQ(firstEvents.count(), 1);
    EXPECT_EQ(secondEvents.count(), 0);

    // After terminate the window handles the wheel alone and accepts a new listener.
    first.terminate();
    EXPECT_FALSE(first.isActive());
    sendWheel(&window, QPoint(0, 120));
    EXPECT_EQ(firstEvents.count(), 1);
    EXPECT_EQ(window.wheels, 2);
    EXPECT_TRUE(second.initialize(&window)); // free again
}

// Leaving the block destroys the listener, which must free the window for the next one.
TEST(WheelMouse, DestroyingTheListenerDetachesIt) {
    WheelWindow window;
    {
        WheelListener wheel;
        ASSERT_TRUE(wheel.initialize(&window));
    }
    sendWheel(&window, QPoint(0, 120));
    EXPECT_EQ(window.wheels, 1);
    WheelListener next;
    EXPECT_TRUE(next.initialize(&window));
}

// The window is destroyed first: the listener is expected to forget it, and a later terminate must
// still work.
TEST(WheelMouse, WindowGoingFirstLeavesTheListenerSafe) {
    WheelListener wheel;
    {
        WheelWindow window;
        ASSERT_TRUE(wheel.initialize(&window));
    }
    EXPECT_EQ(wheel.ownerhWnd(), nullptr);
    wheel.terminate();
    EXPECT_FALSE(wheel.isActive());
}

// A horizontal turn and a zero turn give no signal, yet both still reach the window.
TEST(WheelMouse, EventsWithoutVerticalTurnAreNotWheelNotches) {
    WheelWindow window;
    WheelListener wheel;
    ASSERT_TRUE(wheel.initialize(&window));
    QSignalSpy events(&wheel, &WheelListener::mouseWheel);
    sendWheel(&window, QPoint(120, 0)); // a horizontal wheel
    sendWheel(&window, QPoint(0, 0));   // start or end of a touchpad scroll
    EXPECT_EQ(events.count(), 0);
    EXPECT_EQ(window.wheels, 2);
}

// The slot sends a second wheel event while the first is being handled. The window gets both, but
// only the first notifies.
TEST(WheelMouse, AWheelEventSentByTheListenerDoesNotNotifyAgain) {
    WheelWindow window;
    WheelListener wheel;
    ASSERT_TRUE(wheel.initialize(&window));
    int notified = 0;
    QObject::connect(&wheel, &WheelListener::mouseWheel, [&] {
        ++notified;
        sendWheel(&window, QPoint(0, -120));
    });
    sendWheel(&window, QPoint(0, 120));
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(window.wheels, 2);

    // Other events pass untouched.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(&window, &key);
    EXPECT_EQ(window.others, 1);
}

} // namespace
} // namespace talix
