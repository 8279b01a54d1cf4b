/*
 * Drives the wake-up pulse as a three-step timer state machine: start arms the first wait, and
 * each tick sets the pins, moves to the next step and rearms the timer, until the last tick
 * returns to Idle and calls done.
 */
#include "device/adapter_pin_pulse.h"

#include "device/adapter_library.h"
#include "device/device_clock.h"

namespace talix {

AdapterPinPulse::AdapterPinPulse(AdapterLibrary& adapters, DeviceClock& clock) : m_adapters(adapters) {
    m_timer = clock.makeTicker(true, [this] { onTick(); });
}

AdapterPinPulse::~AdapterPinPulse() = default;

void AdapterPinPulse::start(int deviceIndex, std::function<void()> done) {
    m_deviceIndex = deviceIndex;
    m_done = std::move(done);
    m_step = Step::Before;
    m_timer->start(kBeforeMs);
}

void AdapterPinPulse::onTick() {
    switch (m_step) {
    case Step::Before:
        m_adapters.setAdapterPins(m_deviceIndex, 1, 1, 1, 1);
        m_step = Step::High;
        m_timer->start(kHighMs);
        return;
    case Step::High:
        m_adapters.setAdapterPins(m_deviceIndex, 0, 0, 0, 0);
        m_step = Step::After;
        m_timer->start(kAfterMs);
        return;
    case Step::After: {
        // Idle is set before done runs, so a pulse that done starts is not overwritten.
        m_step = Step::Idle;
        // done may start another pulse.
        const std::function<void()> done = std::move(m_done);
        m_done = nullptr;
        if (done) done();
        return;
    }
    case Step::Idle:
        return;
    }
}

} // namespace talix
