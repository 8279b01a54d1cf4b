/*
 * Builds the clock's tickers and reports its PC time. makeTicker hands out a timerfd ticker where
 * Linux provides one and a QTimer-based one otherwise. nowDayNumber reads the injected function or
 * the system clock.
 */
#include "device/qt_device_clock.h"

#include "core/day_time.h"
#include "device/timer_fd_ticker.h"

#include <QTimer>

namespace talix {

namespace {

class QtTicker : public DeviceTicker {
public:
    QtTicker(bool singleShot, std::function<void()> onTick) : m_onTick(std::move(onTick)) {
        // Coarse timers may fire 5 % late; the byte pauses and the poll period need
        // millisecond accuracy.
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setSingleShot(singleShot);
        // The timer is a member, so this connection and its capture of this end together with the
        // ticker.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { m_onTick(); });
    }
    void start(int intervalMs) override { m_timer.start(intervalMs); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
    std::function<void()> m_onTick;
};

} // namespace

std::unique_ptr<DeviceTicker> QtDeviceClock::makeTicker(bool singleShot, std::function<void()> onTick) {
#ifdef Q_OS_LINUX
    // onTick is copied here, not moved, so the fallback below still has it when create returns
    // null.
    if (auto timer = TimerFdTicker::create(singleShot, onTick)) return timer;
#endif
    return std::make_unique<QtTicker>(singleShot, std::move(onTick));
}

double QtDeviceClock::nowDayNumber() const {
    return m_pcClock ? m_pcClock() : talix::nowDayNumber();
}

} // namespace talix
