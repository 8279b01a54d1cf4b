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
    explicit CliDeviceClock(std::function<double()> pcClock = {}) : m_pcClock(std::move(pcClock)) {}

    std::unique_ptr<DeviceTicker> makeTicker(bool singleShot, std::function<void()> onTick) override {
        return m_timers.makeTicker(singleShot, std::move(onTick));
    }
    double nowDayNumber() const override { return m_pcClock ? m_pcClock() : m_timers.nowDayNumber(); }

private:
    QtDeviceClock m_timers;
    std::function<double()> m_pcClock;
};

} // namespace talix
