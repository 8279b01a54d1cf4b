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
        m_pulseTimer = clock.makeTicker(true, [this] {
            auto done = std::move(m_pulseDone);
            m_pulseDone = nullptr;
            if (done) done();
        });
    }

    std::optional<LoggerStatus> requestStatus() const override { return request; }
    void publishStatus(const LoggerStatus& status) override { published.push_back(status.deepCopy()); }
    AdapterRecord adapterRecord() const override { return adapter; }
    void pulseAdapterPins(std::function<void()> done) override {
        ++pulses;
        m_pulseDone = std::move(done);
        m_pulseTimer->start(500);
    }

    void linkLost() override { ++linksLost; }

    std::optional<LoggerStatus> request;
    AdapterRecord adapter{QStringLiteral("KZT0001"), QStringLiteral("adapter"), 0, 3};
    std::vector<LoggerStatus> published;
    int pulses = 0;
    int linksLost = 0;

private:
    std::unique_ptr<DeviceTicker> m_pulseTimer;
    std::function<void()> m_pulseDone;
};

} // namespace talix::test
