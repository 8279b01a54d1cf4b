#pragma once
// A moving progress bar while a long synchronous step runs (reading a large data
// file): drawn by a helper thread that touches nothing but the bar, so the step
// itself, with its data set, stays on the main thread. Nothing is drawn for a
// step that ends within the delay, nor when the bar is disabled.
#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace talix {

class TerminalProgressBar;

class ActivityIndicator {
public:
    static constexpr int kDelayMs = 300;
    static constexpr int kStepMs = 100;

    ActivityIndicator(TerminalProgressBar& bar, QString label);
    // Stops the thread and erases the bar.
    ~ActivityIndicator();
    ActivityIndicator(const ActivityIndicator&) = delete;
    ActivityIndicator& operator=(const ActivityIndicator&) = delete;

private:
    void run();

    TerminalProgressBar& m_bar;
    QString m_label;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace talix
