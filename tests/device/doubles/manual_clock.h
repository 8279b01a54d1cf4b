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

    std::unique_ptr<DeviceTimer> CreateTimer(bool singleShot, std::function<void()> onTick) override;
    double NowDayNumber() const override;

    // Runs the clock forward, firing every timer tick on the way.
    void Advance(qint64 milliseconds);
    // Runs until the condition holds or the limit has passed; true when it holds.
    bool AdvanceUntil(const std::function<bool()>& condition, qint64 limitMilliseconds, qint64 stepMs = 1);
    qint64 NowMs() const { return now_ms_; }

private:
    class Timer;
    friend class Timer;

    std::vector<Timer*> timers_;
    qint64 now_ms_ = 0;
    quint64 next_order_ = 0; // starts in the same millisecond tick in start order
    double start_day_;
};

} // namespace talix::test
