/*
 * Stands in for real time in device tests. Each Timer puts its pointer on the clock's list when
 * made and takes it off when destroyed, so the clock must outlive its tickers. advance() fires due
 * timers one by one, with the time set to each one's due moment while it runs, and then settles on
 * the target; advanceUntil() repeats advance() while polling a condition.
 */
#include "manual_clock.h"

#include <algorithm>

namespace talix::test {

class ManualClock::Timer : public DeviceTicker {
public:
    Timer(ManualClock& clock, bool singleShot, std::function<void()> onTick)
        : m_clock(clock), m_singleShot(singleShot), m_onTick(std::move(onTick)) {
        m_clock.m_timers.push_back(this);
    }
    ~Timer() override { std::erase(m_clock.m_timers, this); }

    void start(int intervalMs) override {
        m_interval = intervalMs < 0 ? 0 : intervalMs;
        m_due = m_clock.m_nowMs + m_interval;
        m_order = m_clock.m_nextOrder++;
        m_active = true;
    }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    void fire() {
        // A single shot is marked inactive before its callback runs, so the callback may start it
        // again.
        if (m_singleShot) {
            m_active = false;
        } else {
            // Zero-interval timers still move on, so one Advance cannot spin forever.
            m_due += m_interval > 0 ? m_interval : 1;
            m_order = m_clock.m_nextOrder++;
        }
        m_onTick();
    }

    ManualClock& m_clock;
    bool m_singleShot;
    std::function<void()> m_onTick;
    int m_interval = 0;
    qint64 m_due = 0;
    quint64 m_order = 0;
    bool m_active = false;
};

ManualClock::ManualClock(double startDayNumber) : m_startDay(startDayNumber) {}

ManualClock::~ManualClock() = default;

std::unique_ptr<DeviceTicker> ManualClock::makeTicker(bool singleShot, std::function<void()> onTick) {
    return std::make_unique<Timer>(*this, singleShot, std::move(onTick));
}

double ManualClock::nowDayNumber() const {
    return m_startDay + static_cast<double>(m_nowMs) / 86'400'000.0;
}

void ManualClock::advance(qint64 milliseconds) {
    const qint64 target = m_nowMs + milliseconds;
    for (;;) {
        Timer* next = nullptr;
        for (Timer* t : m_timers) {
            if (!t->m_active || t->m_due > target) continue;
            // The earliest due moment wins; on a tie, the timer started or rescheduled first, by
            // m_order.
            if (!next || t->m_due < next->m_due || (t->m_due == next->m_due && t->m_order < next->m_order))
                next = t;
        }
        if (!next) break;
        m_nowMs = std::max(m_nowMs, next->m_due);
        // The scan is finished before fire(), so a callback that starts, stops or makes timers
        // only changes the next scan.
        next->fire();
    }
    m_nowMs = target;
}

bool ManualClock::advanceUntil(const std::function<bool()>& condition, qint64 limitMilliseconds,
                               qint64 stepMs) {
    // With limit 10 and step 5 the condition is checked at 0, 5, 10 and 15 ms, so time can run one
    // step past the limit.
    for (qint64 passed = 0; passed <= limitMilliseconds; passed += stepMs) {
        if (condition()) return true;
        advance(stepMs);
    }
    return condition();
}

} // namespace talix::test
