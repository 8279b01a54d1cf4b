/*
 * The display drives a progress window from a borrowed timer. progressStart disables the main
 * window and ticks at once, and every tick computes a View with viewFor from the channel ratio and
 * any data window being filled. The progress window is created on the first tick that has
 * something to show. progressEnd stops the timer, removes the window, re-enables and raises the
 * main window, and emits ended.
 */
#include "ui/main_window/progress_display.h"

#include "core/app_settings.h"
#include "core/texts.h"
#include "ui/data_window/data_window.h"
#include "ui/main_window/progress_message_window.h"

#include <QTimer>

namespace talix {

// For a download at channel ratio 60, the bar shows 30. Once a data window fills at 40, it shows
// 50 + 20 = 70. Data loading shows the fill ratio unchanged.
std::optional<ProgressDisplay::View> ProgressDisplay::viewFor(int kind, double channelRatio,
                                                              const std::optional<Filling>& filling) {
    const auto fillingMessage = [&] {
        return Texts::expandingData() + QStringLiteral("\r\n") + filling->caption;
    };
    switch (kind) {
    case kDownload:
        if (!filling) return View{Texts::downloading(), channelRatio / 2.0};
        return View{fillingMessage(), 50.0 + filling->ratio / 2.0};
    case kDataLoading:
        if (!filling) return std::nullopt;
        return View{fillingMessage(), filling->ratio};
    default:
        return std::nullopt;
    }
}

ProgressDisplay::ProgressDisplay(QWidget* mainWindow, QTimer& progressWatch,
                                 std::function<double()> channelRatio,
                                 std::function<void(bool)> setMainWindowEnabled,
                                 std::function<void()> bringMainWindowToFront)
    : m_mainWindow(mainWindow), m_timer(progressWatch), m_channelRatio(std::move(channelRatio)),
      m_setMainWindowEnabled(std::move(setMainWindowEnabled)),
      m_bringMainWindowToFront(std::move(bringMainWindowToFront)) {
    // The timer stays stopped, at interval 0, until a display starts.
    m_timer.stop();
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &ProgressDisplay::progressTick);
}

// The window ignores a plain close, so it must be unloaded to go away.
ProgressDisplay::~ProgressDisplay() {
    if (m_window) m_window->unload();
}

void ProgressDisplay::setFillingWindow(const DataWindow* form) {
    m_filling = form;
}

ProgressMessageWindow* ProgressDisplay::window() const {
    return m_window;
}

void ProgressDisplay::progressStart(int kind) {
    m_setMainWindowEnabled(false);
    m_kind = kind;
    m_active = true;
    progressTick();
}

void ProgressDisplay::progressTick() {
    if (!m_active) return; // a tick left over after the end shows nothing
    // The first tick, called directly from progressStart, switches the timer to 100 ms. Starting
    // the timer only when it is stopped keeps later ticks from restarting its period.
    m_timer.setInterval(kTickMs);
    if (!m_timer.isActive()) m_timer.start();
    std::optional<Filling> filling;
    // m_filling is a QPointer, so a data window destroyed mid-fill turns null and stops being
    // reported.
    if (m_filling)
        filling = Filling{m_filling->caption(), static_cast<double>(m_filling->dataSettingProgressRatio())};
    const std::optional<View> view = viewFor(m_kind, m_channelRatio ? m_channelRatio() : 0.0, filling);
    if (!view) return;
    if (!m_window) {
        m_window = new ProgressMessageWindow(m_mainWindow);
        // Whether the window can be cancelled is decided once, when the window is created for the
        // display's kind.
        m_window->setCancellable(m_kind == kDownload);
        connect(m_window, &ProgressMessageWindow::cancelRequested, this, &ProgressDisplay::cancelRequested);
    }
    m_window->displayProgressRatio(view->rate, view->message, appName());
    // Shown at once: the data window is filled without returning to the event loop.
    if (m_filling) m_window->repaint();
}

// The timer is stopped and m_active cleared, so a tick already queued returns at once. m_window is
// cleared so the next start builds a new window.
void ProgressDisplay::progressEnd() {
    m_timer.stop();
    m_timer.setInterval(0);
    m_active = false;
    if (m_window) {
        m_window->unload();
        m_window->deleteLater();
        m_window = nullptr;
    }
    m_setMainWindowEnabled(true);
    m_bringMainWindowToFront();
    emit ended();
}

} // namespace talix
