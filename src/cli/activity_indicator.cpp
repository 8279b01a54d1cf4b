#include "cli/activity_indicator.h"

#include "cli/terminal_progress_bar.h"

#include <chrono>

namespace talix {

ActivityIndicator::ActivityIndicator(TerminalProgressBar& bar, QString label)
    : bar_(bar), label_(std::move(label)) {
    if (bar_.Enabled()) thread_ = std::thread([this] { Run(); });
}

ActivityIndicator::~ActivityIndicator() {
    if (!thread_.joinable()) return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
    bar_.Clear();
}

void ActivityIndicator::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (wake_.wait_for(lock, std::chrono::milliseconds(kDelayMs), [this] { return stop_; })) return;
    for (int step = 0;; ++step) {
        bar_.ShowActivity(label_, step);
        if (wake_.wait_for(lock, std::chrono::milliseconds(kStepMs), [this] { return stop_; })) return;
    }
}

} // namespace talix
