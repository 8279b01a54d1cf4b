// The device clock's timers on a real event loop: the protocol's pauses run on
// them, so a tick must never come early, and a timer stopped or restarted after
// its deadline passed (while the loop was busy elsewhere) must not tick for it.
#include "device/qt_device_clock.h"

#include "support/wait_for.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace talix;

namespace {

void runFor(int ms) {
    test::waitFor([] { return false; }, ms);
}

// Keeps the thread away from the event loop, as a long handler would.
void busyFor(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

struct Ticks {
    int count = 0;
    QElapsedTimer sinceStart;
    qint64 firstNs = -1;
    void tick() {
        if (++count == 1) firstNs = sinceStart.nsecsElapsed();
    }
};

} // namespace

TEST(DeviceClockTimers, ASingleShotTicksOnceAndNeverBeforeItsInterval) {
    QtDeviceClock clock;
    for (const int intervalMs : {0, 1, 5, 50}) {
        SCOPED_TRACE(intervalMs);
        Ticks ticks;
        auto timer = clock.makeTicker(true, [&] { ticks.tick(); });
        ticks.sinceStart.start();
        timer->start(intervalMs);
        EXPECT_TRUE(timer->isActive());
        ASSERT_TRUE(test::waitFor([&] { return ticks.count > 0; }, 5000));
        EXPECT_GE(ticks.firstNs, qint64{intervalMs} * 1'000'000);
        EXPECT_FALSE(timer->isActive());
        runFor(intervalMs + 20);
        EXPECT_EQ(ticks.count, 1);
    }
}

TEST(DeviceClockTimers, AnExpiryTheLoopHasNotHandledYetIsForgottenOnStopOrRestart) {
    QtDeviceClock clock;
    {
        SCOPED_TRACE("stopped");
        Ticks ticks;
        auto timer = clock.makeTicker(true, [&] { ticks.tick(); });
        timer->start(1);
        busyFor(10); // the deadline passes while the loop does not run
        timer->stop();
        EXPECT_FALSE(timer->isActive());
        runFor(30);
        EXPECT_EQ(ticks.count, 0);
    }
    {
        SCOPED_TRACE("restarted");
        Ticks ticks;
        auto timer = clock.makeTicker(true, [&] { ticks.tick(); });
        timer->start(1);
        busyFor(10);
        ticks.sinceStart.start();
        timer->start(40); // counts anew from here
        ASSERT_TRUE(test::waitFor([&] { return ticks.count > 0; }, 5000));
        EXPECT_GE(ticks.firstNs, qint64{40} * 1'000'000);
        runFor(60);
        EXPECT_EQ(ticks.count, 1);
    }
}

TEST(DeviceClockTimers, ARepeatingTimerTicksOnceForPeriodsMissedAndStopsFromItsOwnHandler) {
    QtDeviceClock clock;
    std::vector<qint64> tickNs;
    QElapsedTimer since;
    std::unique_ptr<DeviceTicker> timer;
    timer = clock.makeTicker(false, [&] {
        tickNs.push_back(since.nsecsElapsed());
        if (tickNs.size() == 3) timer->stop();
    });
    since.start();
    timer->start(50);
    busyFor(120); // two periods pass unhandled
    ASSERT_TRUE(test::waitFor([&] { return tickNs.size() >= 3; }, 5000));
    runFor(120);
    ASSERT_EQ(tickNs.size(), 3u);
    EXPECT_FALSE(timer->isActive());
    // The missed periods make one tick, not a burst of them.
    EXPECT_GE(tickNs[1] - tickNs[0], qint64{10'000'000});
}

TEST(DeviceClockTimers, AHandlerMayRestartItsOwnSingleShot) {
    QtDeviceClock clock;
    int ticks = 0;
    std::unique_ptr<DeviceTicker> timer;
    timer = clock.makeTicker(true, [&] {
        if (++ticks < 3) timer->start(1);
    });
    timer->start(1);
    ASSERT_TRUE(test::waitFor([&] { return ticks == 3; }, 5000));
    EXPECT_FALSE(timer->isActive());
}
