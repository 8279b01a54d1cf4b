#pragma once
// The device clock on Qt's event loop: precise QTimers and the PC clock.
#include "device/device_clock.h"

namespace talix {

class QtDeviceClock : public DeviceClock {
public:
    std::unique_ptr<DeviceTimer> createTimer(bool singleShot, std::function<void()> onTick) override;
    double nowDayNumber() const override;
};

} // namespace talix
