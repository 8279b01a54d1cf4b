/*
 * Implements the manual clock's timers. Each timer registers itself with the clock for as long as
 * it exists. Advance repeatedly picks the active timer with the earliest due time, breaking ties
 * by the order in which timers were started or rearmed, then moves the time to it and fires it.
 * Because the pick is redone after every tick, a callback may start, stop, create or destroy
 * timers during an Advance.
 */
#include "manual_clock.h"

#include <algorithm>

namespace talix::test {

class ManualClock::Timer : public DeviceTimer {
public:
    Timer(ManualClock& clock, bool singleShot, std::function<void()> onTick)
        : clock_(clock), single_shot_(singleShot), on_tick_(std::move(onTick)) {
        clock_.timers_.push_back(this);
    }
    ~Timer() override { std::erase(clock_.timers_, this); }

    void Start(int intervalMs) override {
        // A negative interval counts as zero, so the timer falls due at the current time.
        interval_ = intervalMs < 0 ? 0 : intervalMs;
        due_ = clock_.now_ms_ + interval_;
        order_ = clock_.next_order_++;
        active_ = true;
    }
    void Stop() override { active_ = false; }
    bool IsActive() const override { return active_; }

    void Fire() {
        // A single-shot timer goes inactive before its callback, so the callback may Start it
        // again. A repeating one is rearmed with a fresh order number first, so it queues behind
        // other timers due at the same moment.
        if (single_shot_) {
            active_ = false;
        } else {
            // Zero-interval timers still move on, so one Advance cannot spin forever.
            due_ += interval_ > 0 ? interval_ : 1;
            order_ = clock_.next_order_++;
        }
        on_tick_();
    }

    ManualClock& clock_;
    bool single_shot_;
    std::function<void()> on_tick_;
    int interval_ = 0;
    qint64 due_ = 0;
    quint64 order_ = 0;
    bool active_ = false;
};

ManualClock::ManualClock(double startDayNumber) : start_day_(startDayNumber) {}

ManualClock::~ManualClock() = default;

std::unique_ptr<DeviceTimer> ManualClock::CreateTimer(bool singleShot, std::function<void()> onTick) {
    return std::make_unique<Timer>(*this, singleShot, std::move(onTick));
}

double ManualClock::NowDayNumber() const {
    // 86,400,000 ms make a day, so 43,200,000 ms adds 0.5 to the start day.
    return start_day_ + static_cast<double>(now_ms_) / 86'400'000.0;
}

void ManualClock::Advance(qint64 milliseconds) {
    const qint64 target = now_ms_ + milliseconds;
    for (;;) {
        Timer* next = nullptr;
        for (Timer* t : timers_) {
            if (!t->active_ || t->due_ > target) continue;
            if (!next || t->due_ < next->due_ || (t->due_ == next->due_ && t->order_ < next->order_))
                next = t;
        }
        if (!next) break;
        // For example, a 300 ms repeating timer started at 0 fires at 300, 600 and 900 during
        // Advance(1000). The clock then rests at 1000 with the next tick due at 1200.
        now_ms_ = std::max(now_ms_, next->due_);
        next->Fire();
    }
    now_ms_ = target;
}

bool ManualClock::AdvanceUntil(const std::function<bool()>& condition, qint64 limitMilliseconds,
                               qint64 stepMs) {
    // The condition is checked before each step and once more at the end, so with stepMs 1 and a
    // limit of 10 the clock may move up to 11 ms.
    for (qint64 passed = 0; passed <= limitMilliseconds; passed += stepMs) {
        if (condition()) return true;
        Advance(stepMs);
    }
    return condition();
}

} // namespace talix::test
