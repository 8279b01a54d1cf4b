#include "device/timer_fd_ticker.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX

#include <QSocketNotifier>

#include <cstdint>
#include <sys/timerfd.h>
#include <unistd.h>

namespace talix {

std::unique_ptr<TimerFdTicker> TimerFdTicker::create(bool singleShot, std::function<void()> onTick) {
    const int fd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd < 0) return nullptr;
    return std::unique_ptr<TimerFdTicker>(new TimerFdTicker(fd, singleShot, std::move(onTick)));
}

TimerFdTicker::TimerFdTicker(int fd, bool singleShot, std::function<void()> onTick)
    : m_fd(fd), m_singleShot(singleShot), m_onTick(std::move(onTick)) {}

TimerFdTicker::~TimerFdTicker() {
    m_notifier.reset();
    ::close(m_fd);
}

void TimerFdTicker::start(int intervalMs) {
    if (!m_notifier) {
        m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { onExpired(); });
    }
    // A zero value would disarm the timer: "at once" is the next nanosecond.
    const qint64 ns = intervalMs > 0 ? static_cast<qint64>(intervalMs) * 1'000'000 : 1;
    const timespec period{static_cast<time_t>(ns / 1'000'000'000), static_cast<long>(ns % 1'000'000'000)};
    itimerspec schedule{};
    schedule.it_value = period;
    if (!m_singleShot) schedule.it_interval = period;
    // Setting the timer also forgets an expiry that the loop has not handled yet.
    ::timerfd_settime(m_fd, 0, &schedule, nullptr);
    m_active = true;
}

void TimerFdTicker::stop() {
    if (!m_active) return;
    const itimerspec disarmed{};
    ::timerfd_settime(m_fd, 0, &disarmed, nullptr);
    m_active = false;
}

void TimerFdTicker::onExpired() {
    std::uint64_t expirations = 0;
    // Nothing to read: the timer was stopped or restarted after it expired and
    // before the loop got here.
    if (::read(m_fd, &expirations, sizeof expirations) != sizeof expirations) return;
    if (!m_active) return;
    if (m_singleShot) m_active = false;
    m_onTick(); // once, however many periods have passed, as a QTimer does
}

} // namespace talix

#endif // Q_OS_LINUX
