/*
 * Drives the progress window for a download or for data loading. ProgressStart disables the main
 * window and draws the first tick; the shared timer then calls ProgressTick every kTickMs until
 * ProgressEnd stops it, closes the window and hands control back. Each tick reads the command
 * channel's received share and, when a data window has been set, that window's fill progress, and
 * ViewFor turns them into a message and a bar rate. The progress window is created on the first
 * tick that has something to show.
 */
#include "ui/operator/progress_display.h"

#include "core/app_settings.h"
#include "core/lang_japanese.h"
#include "ui/display/data_form.h"
#include "ui/operator/message_form.h"

#include <QTimer>

namespace talix {

// Download example: channelRatio 60 with no filling gives 30 %; a filling ratio of 40 gives 50 +
// 20 = 70 %.
std::optional<ProgressDisplay::View> ProgressDisplay::ViewFor(int kind, double channelRatio,
                                                              const std::optional<Filling>& filling) {
    // Called only after filling has been checked, so the dereference always has a value.
    const auto fillingMessage = [&] {
        return Lang().LANG_0050() + QStringLiteral("\r\n") + filling->caption;
    };
    switch (kind) {
    case kDownload:
        if (!filling) return View{Lang().LANG_0046(), channelRatio / 2.0};
        return View{fillingMessage(), 50.0 + filling->ratio / 2.0};
    case kDataLoading:
        if (!filling) return std::nullopt;
        return View{fillingMessage(), filling->ratio};
    default:
        return std::nullopt;
    }
}

ProgressDisplay::ProgressDisplay(QWidget* mainWindow, QTimer& progressRatioTimer,
                                 std::function<double()> channelRatio,
                                 std::function<void(bool)> setMainWindowEnabled,
                                 std::function<void()> bringMainWindowToFront)
    : main_window_(mainWindow), timer_(progressRatioTimer), channel_ratio_(std::move(channelRatio)),
      set_main_window_enabled_(std::move(setMainWindowEnabled)),
      bring_main_window_to_front_(std::move(bringMainWindowToFront)) {
    // Interval 0 marks the idle state; ProgressTick raises it to kTickMs when a run starts.
    timer_.stop();
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &ProgressDisplay::ProgressTick);
}

ProgressDisplay::~ProgressDisplay() {
    if (window_) window_->Unload();
}

void ProgressDisplay::SetFillingWindow(const DataForm* form) {
    filling_ = form;
}

MessageForm* ProgressDisplay::Window() const {
    return window_;
}

void ProgressDisplay::ProgressStart(int kind) {
    set_main_window_enabled_(false);
    kind_ = kind;
    active_ = true;
    ProgressTick();
}

void ProgressDisplay::ProgressTick() {
    if (!active_) return; // a tick left over after the end shows nothing
    timer_.setInterval(kTickMs);
    // Starting only when the timer is idle keeps each tick from restarting the countdown.
    if (!timer_.isActive()) timer_.start();
    std::optional<Filling> filling;
    // filling_ is a QPointer, so a data window deleted during the run reads as null and the fill
    // part is dropped.
    if (filling_)
        filling = Filling{filling_->Caption(), static_cast<double>(filling_->DataSettingProgressRatio())};
    const std::optional<View> view = ViewFor(kind_, channel_ratio_ ? channel_ratio_() : 0.0, filling);
    // With nothing to show the timer keeps running, so a later tick can still open the window once
    // filling starts.
    if (!view) return;
    if (!window_) window_ = new MessageForm(main_window_);
    window_->Disp_ProgressRatio(view->rate, view->message, AppName());
    // Shown at once: the data window is filled without returning to the event loop.
    if (filling_) window_->repaint();
}

void ProgressDisplay::ProgressEnd() {
    timer_.stop();
    timer_.setInterval(0);
    // Cleared before the window closes, so a queued timeout that still arrives returns at once.
    active_ = false;
    if (window_) {
        window_->Unload();
        // Deletion waits for the event loop; window_ is cleared at once, so the next ProgressStart
        // creates a new window.
        window_->deleteLater();
        window_ = nullptr;
    }
    set_main_window_enabled_(true);
    bring_main_window_to_front_();
}

} // namespace talix
