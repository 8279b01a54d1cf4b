#pragma once
// A device clock that only moves when the test says so: Advance(ms) fires the
// timers that fall due, in time order, each at its own moment.
#include "device/device_clock.h"

#include <QtGlobal>

#include <vector>

namespace talix::test {

class ManualClock : public DeviceClock {
public:
    explicit ManualClock(double startDayNumber = 45000.5);
    ~ManualClock() override;

    std::unique_ptr<DeviceTicker> makeTicker(bool singleShot, std::function<void()> onTick) override;
    double nowDayNumber() const override;

    // Runs the clock forward, firing every timer tick on the way.
    void advance(qint64 milliseconds);
    // Runs until the condition holds or the limit has passed; true when it holds.
    bool advanceUntil(const std::function<bool()>& condition, qint64 limitMilliseconds, qint64 stepMs = 1);
    qint64 nowMs() const { return m_nowMs; }

private:
    class Timer;
    friend class Timer;

    std::vector<Timer*> m_timers;
    qint64 m_nowMs = 0;
    quint64 m_nextOrder = 0; // starts in the same millisecond tick in start order
    double m_startDay;
};

} // namespace talix::test
