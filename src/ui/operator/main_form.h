#pragma once
// The main window (MainForm): the multiple-document frame in which the
// operation panel and every data window live. It owns the menus, the three
// timers (logger detection, window bookkeeping, progress display), the
// remembered size and position, opening data files by menu or by dropping them
// on it, and the window list. Closing it ends the application.
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <memory>

class QMdiArea;
class QMdiSubWindow;
class QTimer;

namespace talix {

class AppSettingForm;
class ApplicationStatus;
class Class_AllData;
class MainFormMenus;
class ProgressDisplay;
class RealTimeHooks;
class TALIXBaseForm;
class UserPrompt;
class VersionForm;
class WindowSelectForm;

class MainForm : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kTimerIntervalMs = 100;
    // New data windows cascade over this many places, then start again at the top left.
    static constexpr int kCascadeSteps = 8;

    // Loads the window: caption, remembered placement, menus, timers; the
    // detection timer runs from here on.
    explicit MainForm(ApplicationStatus& app, QWidget* parent = nullptr);
    ~MainForm() override;

    // Makes the operation panel the first child window.
    void SetOperationPanel(TALIXBaseForm* panel);
    TALIXBaseForm* OperationPanel() const;
    QMdiSubWindow* OperationPanelWindow() const;
    // The menu item that shows the operation panel and brings it to the front.
    void ShowOperationPanel();

    // Creates a data window for a data set and fills it, the progress display
    // following the filling. True when a window took the data set.
    bool OpenDataWindow(std::unique_ptr<Class_AllData> data);

    // The main window accepts no input while disabled (menus and child windows);
    // windows it owns (messages, dialogs, the progress window) stay usable.
    void SetMainWindowEnabled(bool enabled);
    bool IsMainWindowEnabled() const;

    // One step of window bookkeeping (also run by the WindowCheckTimer).
    void WindowCheckTimer_Timer();
    // The window list as last rebuilt, 0-based here (item i of the menu is entry i - 1).
    QList<QMdiSubWindow*> WindowList() const { return listed_; }
    // Window menu item (1-based): restores a minimised window, else brings it to the front.
    void ActivateListedWindow(int number);

    // File menu: open a data file through the open dialog.
    void OpenDataFileCommand();
    // Opens files as if dropped on the window: only data files, no messages.
    void OpenDroppedFileList(const QStringList& paths);

    WindowSelectForm* ShowWindowSelectForm();
    VersionForm* ShowVersionForm();
    AppSettingForm* ShowAppSettingForm();

    // The user the file flows ask; by default real dialogs. Not owned.
    void SetUserPrompt(UserPrompt* prompt);
    void SetRealTimeHooks(RealTimeHooks* hooks) { realtime_ = hooks; }

    QMdiArea* MdiArea() const { return mdi_; }
    const MainFormMenus& Menus() const { return *menus_; }
    ProgressDisplay& Progress() { return *progress_; }
    QTimer* HardCheckTimer() const { return hard_check_timer_; }
    QTimer* WindowCheckTimer() const { return window_check_timer_; }
    QTimer* ProgressRatioTimer() const { return progress_ratio_timer_; }

signals:
    // The window closed: the application ends at once.
    void ApplicationEndRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ConnectMenus();
    void UpdateAppSettingMenu();
    void BringToFront();
    void FitPanelWindow();
    void PlaceNewDataWindow(QMdiSubWindow* sub);
    UserPrompt& Prompt();

    ApplicationStatus& app_;
    RealTimeHooks* realtime_ = nullptr;
    QMdiArea* mdi_;
    std::unique_ptr<MainFormMenus> menus_;
    QTimer* hard_check_timer_;
    QTimer* window_check_timer_;
    QTimer* progress_ratio_timer_;
    std::unique_ptr<ProgressDisplay> progress_;
    std::unique_ptr<UserPrompt> own_prompt_;
    UserPrompt* prompt_ = nullptr;

    // A window opened while the main window was disabled: a disabled child window
    // cannot become active, so it is activated when the main window is enabled.
    QPointer<QMdiSubWindow> pending_activation_;
    QPointer<TALIXBaseForm> panel_;
    QPointer<QMdiSubWindow> panel_window_;

    // The window list and the Window menu as last rebuilt.
    QList<QMdiSubWindow*> listed_;
    QStringList listed_captions_;
    QMdiSubWindow* listed_active_ = nullptr;
};

} // namespace talix
