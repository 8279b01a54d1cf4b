#pragma once
// Serving events until a condition holds, for tests that drive timers and the
// serial link in real time.
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace talix::test {

// Serves events until the condition holds; false after the limit. An event loop
// of its own: QTest::qWaitFor sleeps between turns, which would stretch every
// millisecond timer of the device link.
inline bool waitFor(const std::function<bool()>& condition, int limitMs = 30'000) {
    if (condition()) return true;
    QEventLoop loop;
    QTimer check;
    check.setInterval(2);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition()) loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    check.start();
    deadline.start(limitMs);
    loop.exec();
    return condition();
}

} // namespace talix::test
