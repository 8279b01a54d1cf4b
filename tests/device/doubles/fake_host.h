#pragma once
// A DeviceHost for the command-set tests: a settable request and adapter record,
// the published statuses in order, and a pin pulse that takes its half second
// on the manual clock.
#include "device/device_clock.h"
#include "device/device_host.h"

#include <vector>

namespace talix::test {

class FakeHost : public DeviceHost {
public:
    explicit FakeHost(DeviceClock& clock) {
        pulse_timer_ = clock.CreateTimer(true, [this] {
            auto done = std::move(pulse_done_);
            pulse_done_ = nullptr;
            if (done) done();
        });
    }

    std::optional<Class_HardStatus> GetRequestStatus() const override { return request; }
    void PublishStatus(const Class_HardStatus& status) override { published.push_back(status.GetDeepCopy()); }
    AdapterRecord GetAdapterRecord() const override { return adapter; }
    void PulseAdapterPins(std::function<void()> done) override {
        ++pulses;
        pulse_done_ = std::move(done);
        pulse_timer_->Start(500);
    }

    std::optional<Class_HardStatus> request;
    AdapterRecord adapter{QStringLiteral("KZT0001"), QStringLiteral("adapter"), 0, 3};
    std::vector<Class_HardStatus> published;
    int pulses = 0;

private:
    std::unique_ptr<DeviceTimer> pulse_timer_;
    std::function<void()> pulse_done_;
};

} // namespace talix::test
