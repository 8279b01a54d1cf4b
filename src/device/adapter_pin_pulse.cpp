#include "device/adapter_pin_pulse.h"

#include "device/adapter_library.h"
#include "device/device_clock.h"

namespace talix {

AdapterPinPulse::AdapterPinPulse(AdapterLibrary& adapters, DeviceClock& clock) : adapters_(adapters) {
    timer_ = clock.CreateTimer(true, [this] { OnTick(); });
}

AdapterPinPulse::~AdapterPinPulse() = default;

void AdapterPinPulse::Start(int deviceIndex, std::function<void()> done) {
    device_index_ = deviceIndex;
    done_ = std::move(done);
    step_ = Step::Before;
    timer_->Start(kBeforeMs);
}

void AdapterPinPulse::OnTick() {
    switch (step_) {
    case Step::Before:
        adapters_.SetAdapterPins(device_index_, 1, 1, 1, 1);
        step_ = Step::High;
        timer_->Start(kHighMs);
        return;
    case Step::High:
        adapters_.SetAdapterPins(device_index_, 0, 0, 0, 0);
        step_ = Step::After;
        timer_->Start(kAfterMs);
        return;
    case Step::After: {
        step_ = Step::Idle;
        // done may start another pulse.
        const std::function<void()> done = std::move(done_);
        done_ = nullptr;
        if (done) done();
        return;
    }
    case Step::Idle:
        return;
    }
}

} // namespace talix
