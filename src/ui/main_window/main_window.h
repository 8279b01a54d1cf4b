#pragma once
// The main window (MainWindow): the multiple-document frame in which the
// operation panel and every data window live. It owns the menus, the three
// timers (logger detection, window bookkeeping, progress display), the
// remembered size and position, opening data files by menu or by dropping them
// on it, and the window list. Closing it ends the application.
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <memory>

class QMdiArea;
class QMessageBox;
class QMdiSubWindow;
class QTimer;

namespace talix {

class SettingsDialog;
class ApplicationStatus;
class DataSet;
class DataWindow;
class MainWindowMenus;
class ProgressDisplay;
class RealTimeControl;
class OperationPanel;
class UserPrompt;
class VersionDialog;
class WindowSelectDialog;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kTimerIntervalMs = 100;
    // New data windows cascade over this many places, then start again at the top left.
    static constexpr int kCascadeSteps = 8;

    // Loads the window: caption, remembered placement, menus, timers; the
    // detection timer runs from here on.
    explicit MainWindow(ApplicationStatus& app, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Makes the operation panel the first child window.
    void setOperationPanel(OperationPanel* panel);
    OperationPanel* operationPanel() const;
    QMdiSubWindow* operationPanelWindow() const;
    // The menu item that shows the operation panel and brings it to the front.
    void showOperationPanel();

    // Creates a data window for a data set and fills it, the progress display
    // following the filling. The window that took the data set; none without data.
    DataWindow* openDataWindow(std::unique_ptr<DataSet> data);
    // Opens data files by path, each in a data window; one that fails says why.
    void openDataFiles(const QStringList& paths);
    // Brings the window to the front (a second start of the application asked).
    void bringToFrontFromOutside();
    // The maker's web page of the menu; the item is shown only for an absolute
    // http(s) address. The build's address (-DTALIX_WEB_PAGE) at first.
    void setWebPageAddress(const QString& address);

    // The main window accepts no input while disabled (menus and child windows);
    // windows it owns (messages, dialogs, the progress window) stay usable.
    void setMainWindowEnabled(bool enabled);
    bool isMainWindowEnabled() const;

    // One step of window bookkeeping (also run by the windowWatch).
    void checkWindows();
    // The window list as last rebuilt, 0-based here (item i of the menu is entry i - 1).
    QList<QMdiSubWindow*> windowList() const { return m_listed; }
    // Window menu item (1-based): restores a minimised window, else brings it to the front.
    void activateListedWindow(int number);

    // File menu: open a data file through the open dialog.
    void chooseAndOpenDataFile();
    // Opens files as if dropped on the window: only data files, no messages.
    void openDroppedFileList(const QStringList& paths);

    WindowSelectDialog* showWindowSelectDialog();
    VersionDialog* showVersionDialog();
    SettingsDialog* showSettingsDialog();

    // The user the file flows ask; by default real dialogs. Not owned.
    void setUserPrompt(UserPrompt* prompt);
    void setRealTimeControl(RealTimeControl* control) { m_realtime = control; }

    QMdiArea* mdiArea() const { return m_mdi; }
    const MainWindowMenus& menus() const { return *m_menus; }
    ProgressDisplay& progress() { return *m_progress; }
    // The question of closing while a job talks to the logger, while it is open.
    QMessageBox* quitQuestion() const;
    QTimer* windowWatch() const { return m_windowWatch; }
    QTimer* progressWatch() const { return m_progressWatch; }

signals:
    // The window closed: the application ends at once.
    void applicationEndRequested();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Ends the job talking to the logger (a download, a setting) as a failed one ends.
    void endLoggerJob();
    // Closing while a job talks to the logger: the question, and taking it back.
    void askStopCommunicationAndQuit();
    void withdrawQuitQuestion();
    void connectMenus();
    void updateAppSettingMenu();
    void bringToFront();
    void fitPanelWindow();
    void placeNewDataWindow(QMdiSubWindow* sub);
    UserPrompt& prompt();

    ApplicationStatus& m_app;
    QUrl m_webPage;
    RealTimeControl* m_realtime = nullptr;
    QMdiArea* m_mdi;
    std::unique_ptr<MainWindowMenus> m_menus;
    QTimer* m_windowWatch;
    QTimer* m_progressWatch;
    std::unique_ptr<ProgressDisplay> m_progress;
    std::unique_ptr<UserPrompt> m_ownPrompt;
    UserPrompt* m_prompt = nullptr;

    // A window opened while the main window was disabled: a disabled child window
    // cannot become active, so it is activated when the main window is enabled.
    QPointer<QMdiSubWindow> m_pendingActivation;
    QPointer<QMessageBox> m_quitQuestion;
    bool m_framePlaced = false; // brought on screen with the window manager's frame
    QPointer<OperationPanel> m_panel;
    QPointer<QMdiSubWindow> m_panelWindow;

    // The window list and the Window menu as last rebuilt.
    QList<QMdiSubWindow*> m_listed;
    QStringList m_listedCaptions;
    QMdiSubWindow* m_listedActive = nullptr;
};

} // namespace talix
