#pragma once
// The clock and timers the device link runs on. Production code uses Qt timers
// (QtDeviceClock); tests drive the same state machines tick by tick.
#include <functional>
#include <memory>

namespace talix {

class DeviceTicker {
public:
    virtual ~DeviceTicker() = default;
    // Starts the timer, or restarts it when it is running: the next tick comes
    // intervalMs from now. A repeating timer then ticks every intervalMs until
    // stopped; a single-shot timer ticks once.
    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

class DeviceClock {
public:
    virtual ~DeviceClock() = default;
    // A new, stopped timer that calls onTick on every tick. The handler may
    // start or stop any timer, this one included, but must not destroy it.
    virtual std::unique_ptr<DeviceTicker> makeTicker(bool singleShot, std::function<void()> onTick) = 0;
    // The PC's local date and time as a day number.
    virtual double nowDayNumber() const = 0;
};

} // namespace talix
