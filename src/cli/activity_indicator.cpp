/*
 * Animates the bar on a helper thread, which is started only when the bar is enabled and is
 * stopped by the destructor; the destructor then clears the bar.
 */
#include "cli/activity_indicator.h"

#include "cli/terminal_progress_bar.h"

#include <chrono>

namespace talix {

ActivityIndicator::ActivityIndicator(TerminalProgressBar& bar, QString label)
    : m_bar(bar), m_label(std::move(label)) {
    if (m_bar.enabled()) m_thread = std::thread([this] { run(); });
}

ActivityIndicator::~ActivityIndicator() {
    if (!m_thread.joinable()) return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
    m_bar.clear();
}

void ActivityIndicator::run() {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate wait returns true once m_stop is set, so a stop during the delay or between
    // steps ends the thread without drawing again.
    if (m_wake.wait_for(lock, std::chrono::milliseconds(kDelayMs), [this] { return m_stop; })) return;
    for (int step = 0;; ++step) {
        m_bar.showActivity(m_label, step);
        if (m_wake.wait_for(lock, std::chrono::milliseconds(kStepMs), [this] { return m_stop; })) return;
    }
}

} // namespace talix
