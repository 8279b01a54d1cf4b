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

class DataWindow;
class ProgressMessageWindow;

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
    static std::optional<View> viewFor(int kind, double channelRatio, const std::optional<Filling>& filling);

    // mainWindow: owner of the progress window. channelRatio: the command
    // channel's received share. setMainWindowEnabled / bringMainWindowToFront:
    // what the display does to the main window.
    ProgressDisplay(QWidget* mainWindow, QTimer& progressWatch, std::function<double()> channelRatio,
                    std::function<void(bool)> setMainWindowEnabled,
                    std::function<void()> bringMainWindowToFront);
    ~ProgressDisplay() override;

    void progressStart(int kind);
    void progressTick();
    void progressEnd();

    // The data window being filled; set only while a data window is filled.
    void setFillingWindow(const DataWindow* form);

    bool isActive() const { return m_active; }

signals:
    // The cancel button of a download's progress window.
    void cancelRequested();
    // The display ended (the download finished, failed or was stopped).
    void ended();

public:
    int kind() const { return m_kind; }
    // The progress window while it is shown.
    ProgressMessageWindow* window() const;

private:
    QWidget* m_mainWindow;
    QTimer& m_timer;
    std::function<double()> m_channelRatio;
    std::function<void(bool)> m_setMainWindowEnabled;
    std::function<void()> m_bringMainWindowToFront;
    QPointer<const DataWindow> m_filling;
    QPointer<ProgressMessageWindow> m_window;
    int m_kind = kDownload;
    bool m_active = false;
};

} // namespace talix
