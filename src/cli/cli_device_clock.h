#pragma once
// The device clock of talix-cli: Qt's timers, and the PC clock either from the
// system or from a given function (tests run the clock faster than real time,
// together with the simulated logger, to measure at minute intervals quickly).
#include "device/qt_device_clock.h"

#include <functional>

namespace talix {

class CliDeviceClock : public DeviceClock {
public:
    // An empty function means the system clock.
    explicit CliDeviceClock(std::function<double()> pcClock = {}) : pc_clock_(std::move(pcClock)) {}

    std::unique_ptr<DeviceTimer> CreateTimer(bool singleShot, std::function<void()> onTick) override {
        return timers_.CreateTimer(singleShot, std::move(onTick));
    }
    double NowDayNumber() const override { return pc_clock_ ? pc_clock_() : timers_.NowDayNumber(); }

private:
    QtDeviceClock timers_;
    std::function<double()> pc_clock_;
};

} // namespace talix
