#pragma once
// The device clock on Qt's event loop and the PC clock. Its timers wake the
// loop on their own deadline (a timerfd on Linux, a precise QTimer elsewhere),
// so that the protocol's pauses of 1 and 50 ms end on time.
#include "device/device_clock.h"

namespace talix {

class QtDeviceClock : public DeviceClock {
public:
    std::unique_ptr<DeviceTicker> makeTicker(bool singleShot, std::function<void()> onTick) override;
    double nowDayNumber() const override;
};

} // namespace talix
