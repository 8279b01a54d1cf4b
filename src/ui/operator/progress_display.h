#pragma once
// The progress display around a download (kind 0) and around turning files into
// data windows (kind 1): the main window is disabled, and every 100 ms the
// progress window shows what is happening. A download runs the bar 0 to 50 %
// while the records arrive and 50 to 100 % while the data window is built.
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QTimer;
class QWidget;

namespace talix {

class DataForm;
class MessageForm;

class ProgressDisplay : public QObject {
    Q_OBJECT
public:
    static constexpr int kDownload = 0;
    static constexpr int kDataLoading = 1;
    static constexpr int kTickMs = 100;

    // What the progress window shows on one tick.
    struct View {
        QString message;
        double rate = 0.0;
    };
    // A data window being filled: its caption and its own fill progress (0 to 100).
    struct Filling {
        QString caption;
        double ratio = 0.0;
    };

    // The view of a tick; none when nothing is shown (data loading before a data
    // window is being filled, or an unknown kind). channelRatio: the share of the
    // transfer received, 0 to 100.
    static std::optional<View> ViewFor(int kind, double channelRatio, const std::optional<Filling>& filling);

    // mainWindow: owner of the progress window. channelRatio: the command
    // channel's received share. setMainWindowEnabled / bringMainWindowToFront:
    // what the display does to the main window.
    ProgressDisplay(QWidget* mainWindow, QTimer& progressRatioTimer, std::function<double()> channelRatio,
                    std::function<void(bool)> setMainWindowEnabled,
                    std::function<void()> bringMainWindowToFront);
    ~ProgressDisplay() override;

    void ProgressStart(int kind);
    void ProgressTick();
    void ProgressEnd();

    // The data window being filled; set only while a data window is filled.
    void SetFillingWindow(const DataForm* form);

    bool IsActive() const { return active_; }
    int Kind() const { return kind_; }
    // The progress window while it is shown.
    MessageForm* Window() const;

private:
    QWidget* main_window_;
    QTimer& timer_;
    std::function<double()> channel_ratio_;
    std::function<void(bool)> set_main_window_enabled_;
    std::function<void()> bring_main_window_to_front_;
    QPointer<const DataForm> filling_;
    QPointer<MessageForm> window_;
    int kind_ = kDownload;
    bool active_ = false;
};

} // namespace talix
