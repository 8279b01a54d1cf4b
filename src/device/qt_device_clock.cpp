#include "device/qt_device_clock.h"

#include "core/day_time.h"

#include <QTimer>

namespace talix {

namespace {

class QtDeviceTimer : public DeviceTimer {
public:
    QtDeviceTimer(bool singleShot, std::function<void()> onTick) : on_tick_(std::move(onTick)) {
        // Coarse timers may fire 5 % late; the byte pauses and the poll period need
        // millisecond accuracy.
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setSingleShot(singleShot);
        QObject::connect(&timer_, &QTimer::timeout, [this] { on_tick_(); });
    }
    void Start(int intervalMs) override { timer_.start(intervalMs); }
    void Stop() override { timer_.stop(); }
    bool IsActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> on_tick_;
};

} // namespace

std::unique_ptr<DeviceTimer> QtDeviceClock::CreateTimer(bool singleShot, std::function<void()> onTick) {
    return std::make_unique<QtDeviceTimer>(singleShot, std::move(onTick));
}

double QtDeviceClock::NowDayNumber() const {
    return talix::NowDayNumber();
}

} // namespace talix
