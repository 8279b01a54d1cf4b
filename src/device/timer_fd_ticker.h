#pragma once
// A device timer on a Linux timerfd, watched by the event loop like a socket.
//
// Qt's own timers wait in the event loop's poll, whose timeout is whole
// milliseconds rounded up from the time left at every turn of the loop, and the
// kernel lets such a wait overrun by its timer slack. A pause of 50 ms during
// which the loop also turns for other work thus ends up to a millisecond late.
// A timerfd expires on its own nanosecond deadline and wakes the loop then.
// Linux only (QtDeviceClock falls back to QTimer elsewhere).
#include "device/device_clock.h"

#include <memory>

class QSocketNotifier;

namespace talix {

class TimerFdTicker : public DeviceTicker {
public:
    // None where the kernel offers no timerfd.
    static std::unique_ptr<TimerFdTicker> create(bool singleShot, std::function<void()> onTick);
    ~TimerFdTicker() override;
    TimerFdTicker(const TimerFdTicker&) = delete;
    TimerFdTicker& operator=(const TimerFdTicker&) = delete;

    void start(int intervalMs) override;
    void stop() override;
    bool isActive() const override { return m_active; }

private:
    TimerFdTicker(int fd, bool singleShot, std::function<void()> onTick);
    void onExpired();

    int m_fd;
    bool m_singleShot;
    bool m_active = false;
    std::function<void()> m_onTick;
    // Made at the first start, when the thread has its event loop.
    std::unique_ptr<QSocketNotifier> m_notifier;
};

} // namespace talix
