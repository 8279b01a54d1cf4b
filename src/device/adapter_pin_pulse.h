#pragma once
// The wake-up pulse on the adapter's CBUS pins: 200 ms, all four pins high,
// 150 ms, all low, 150 ms, then the caller goes on. The waits are timer states.
#include <functional>
#include <memory>

namespace talix {

class AdapterLibrary;
class DeviceClock;
class DeviceTicker;

class AdapterPinPulse {
public:
    static constexpr int kBeforeMs = 200;
    static constexpr int kHighMs = 150;
    static constexpr int kAfterMs = 150;

    AdapterPinPulse(AdapterLibrary& adapters, DeviceClock& clock);
    ~AdapterPinPulse();

    // Starts a pulse on the adapter at deviceIndex; done runs after the last wait.
    // A pulse started while another runs replaces it (the first one's done is dropped).
    void start(int deviceIndex, std::function<void()> done);
    bool isRunning() const { return m_step != Step::Idle; }

private:
    enum class Step { Idle, Before, High, After };
    void onTick();

    AdapterLibrary& m_adapters;
    std::unique_ptr<DeviceTicker> m_timer;
    Step m_step = Step::Idle;
    int m_deviceIndex = 0;
    std::function<void()> m_done;
};

} // namespace talix
