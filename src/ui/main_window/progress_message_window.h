#pragma once
// The progress window (ProgressMessageWindow) shown while a download or a file is turned
// into a data window: a message over a bar. It has no task-bar entry, stays in
// front of the other windows and cannot be closed by the operator; the progress
// display unloads it.
#include <QWidget>

class QLabel;
class QPushButton;

namespace talix {

class ProgressBarPicture;

class ProgressMessageWindow : public QWidget {
    Q_OBJECT
public:
    // Design sizes in twips: the inner area (the designed 6500 x 1400 window less
    // its caption bar) and the bar.
    static constexpr double kWidthTwips = 6500.0;
    static constexpr double kHeightTwips = 1100.0;
    static constexpr double kBarTopTwips = 600.0;
    static constexpr double kBarHeightTwips = 300.0;
    static constexpr double kBarShare = 0.95; // of the inner width

    // mainWindow: owner; the window takes its icon and stays in front of it.
    explicit ProgressMessageWindow(QWidget* mainWindow);

    // Shows or updates the window: caption, message (lines separated by CR LF)
    // and the bar at the rate in percent.
    void displayProgressRatio(double rate, const QString& message, const QString& title);

    // The window's own close, the only one it accepts.
    void unload();
    // A cancel button under the bar (a download can be stopped; a file being
    // turned into a window cannot). Set before the window is first shown.
    void setCancellable(bool cancellable) { m_cancellable = cancellable; }
    QPushButton* cancelButton() const { return m_cancel; }

    QString message() const { return m_message; }
    double rate() const;
    QLabel* messageLabel() const { return m_label; }
    ProgressBarPicture* bar() const { return m_bar; }

signals:
    void cancelRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void displayProgressRatioFirstTime();
    bool hasShownChildWindow() const;

    QLabel* m_label;
    ProgressBarPicture* m_bar;
    QPushButton* m_cancel;
    QString m_message;
    bool m_cancellable = false;
    bool m_setUp = false;
    bool m_unloading = false;
};

} // namespace talix
