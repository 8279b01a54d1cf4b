#pragma once
// The device clock on Qt's event loop and the PC clock. Its timers wake the
// loop on their own deadline (a timerfd on Linux, a precise QTimer elsewhere),
// so that the protocol's pauses of 1 and 50 ms end on time. The PC clock is the
// system's, or a given function (tests run it faster than real time, together
// with the simulated logger, to measure at minute intervals quickly).
#include "device/device_clock.h"

#include <functional>

namespace talix {

class QtDeviceClock : public DeviceClock {
public:
    // An empty function means the system clock.
    explicit QtDeviceClock(std::function<double()> pcClock = {}) : m_pcClock(std::move(pcClock)) {}

    std::unique_ptr<DeviceTicker> makeTicker(bool singleShot, std::function<void()> onTick) override;
    double nowDayNumber() const override;

private:
    std::function<double()> m_pcClock;
};

} // namespace talix
