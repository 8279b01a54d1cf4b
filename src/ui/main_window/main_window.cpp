#include "ui/main_window/main_window.h"
#include "ui/common/interface_wording.h"

#include "app/application_status.h"
#include "app_version.h"
#include "core/app_settings.h"
#include "core/texts.h"
#include "data/data_set.h"
#include "device/command_channel.h"
#include "device/logger_jobs.h"
#include "realtime/real_time_control.h"
#include "files/csv_file_flows.h"
#include "model/logger_status.h"
#include "ui/common/product_logo.h"
#include "ui/common/widget_user_prompt.h"
#include "ui/data_window/data_window.h"
#include "ui/main_window/main_window_helpers.h"
#include "ui/main_window/main_window_menus.h"
#include "ui/main_window/main_window_placement.h"
#include "ui/main_window/operation_panel.h"
#include "ui/main_window/progress_display.h"
#include "ui/main_window/progress_message_window.h"
#include "ui/main_window/version_dialog.h"
#include "ui/main_window/window_list.h"
#include "ui/main_window/window_select_dialog.h"
#include "ui/operating_time/operating_time_view.h"
#include "ui/settings/settings_dialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace talix {
namespace {

// The local files of dropped data, in the list's order.
QStringList droppedFiles(const QMimeData* mime) {
    QStringList paths;
    if (mime == nullptr || !mime->hasUrls()) return paths;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    return paths;
}

} // namespace

MainWindow::MainWindow(ApplicationStatus& app, QWidget* parent)
    : QMainWindow(parent), m_app(app), m_mdi(new QMdiArea(this)),
      m_menus(std::make_unique<MainWindowMenus>(menuBar())), m_windowWatch(new QTimer(this)),
      m_progressWatch(new QTimer(this)) {
    setObjectName(QStringLiteral("mainWindow"));
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_windowWatch->setObjectName(QStringLiteral("windowWatch"));
    m_progressWatch->setObjectName(QStringLiteral("progressWatch"));
    setCentralWidget(m_mdi);
    setWindowIcon(productIcon());
    setAcceptDrops(true);

    m_progress = std::make_unique<ProgressDisplay>(
        this, *m_progressWatch, [this] { return m_app.channel().inputProgressRatio(); },
        [this](bool enabled) { setMainWindowEnabled(enabled); }, [this] { bringToFront(); });
    // Cancel on a download's progress: the job ends as a failed one does, nothing saved or marked.
    connect(m_progress.get(), &ProgressDisplay::cancelRequested, this, &MainWindow::endLoggerJob);
    connect(m_progress.get(), &ProgressDisplay::ended, this, &MainWindow::withdrawQuitQuestion);

    // Load.
    setWindowTitle(appTitle());
    restoreMainFormPlacement(*this);
    setWebPageAddress(QString::fromUtf8(version::kWebPage));
    m_menus->applyCaptions();
    connectMenus();

    m_windowWatch->setInterval(kTimerIntervalMs);
    connect(m_windowWatch, &QTimer::timeout, this, &MainWindow::checkWindows);
    m_windowWatch->start();
    connect(&m_app, &ApplicationStatus::enableMainWindowRequested, this,
            [this] { setMainWindowEnabled(true); });
    checkWindows();
}

MainWindow::~MainWindow() {
    m_windowWatch->stop();
}

void MainWindow::connectMenus() {
    const MainWindowMenus& m = *m_menus;
    connect(m.openAction, &QAction::triggered, this, &MainWindow::chooseAndOpenDataFile);
    connect(m.exitAction, &QAction::triggered, this, &QWidget::close);
    connect(m.settingsAction, &QAction::triggered, this, &MainWindow::showSettingsDialog);
    connect(m.tileAction, &QAction::triggered, this, [this] { tileSideBySide(*m_mdi, m_listed); });
    connect(m.cascadeAction, &QAction::triggered, m_mdi, &QMdiArea::cascadeSubWindows);
    for (int i = 0; i < MainWindowMenus::kWindowItems; ++i) {
        connect(m.windowItems[static_cast<std::size_t>(i)], &QAction::triggered, this,
                [this, i] { activateListedWindow(i + 1); });
    }
    connect(m.selectWindowAction, &QAction::triggered, this, &MainWindow::showWindowSelectDialog);
    connect(m.versionAction, &QAction::triggered, this, &MainWindow::showVersionDialog);
    connect(m.webPageAction, &QAction::triggered, this, [this] { openMakerWebPage(m_webPage); });
    connect(m.showPanelAction, &QAction::triggered, this, &MainWindow::showOperationPanel);
}

// ---- Operation panel ----

void MainWindow::setOperationPanel(OperationPanel* panel) {
    m_panel = panel;
    panel->setWindowIcon(windowIcon());
    m_panelWindow = m_mdi->addSubWindow(panel, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    m_panelWindow->setObjectName(QStringLiteral("operationPanelWindow"));
    // Its close box hides it: the window lives until the application ends.
    m_panelWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    m_panelWindow->setWindowIcon(windowIcon());
    connect(panel, &OperationPanel::heightChanged, this, &MainWindow::fitPanelWindow);
    fitPanelWindow();
    m_panelWindow->move(0, 0);
}

OperationPanel* MainWindow::operationPanel() const {
    return m_panel;
}

QMdiSubWindow* MainWindow::operationPanelWindow() const {
    return m_panelWindow;
}

void MainWindow::fitPanelWindow() {
    if (!m_panelWindow || !m_panel) return;
    // The frame around the panel: the child window's size less the panel's.
    m_panelWindow->setMinimumSize(0, 0);
    m_panelWindow->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    m_panelWindow->adjustSize();
    m_panelWindow->setFixedSize(m_panelWindow->sizeHint());
    // The window is never smaller than the panel with its frame, and stays wholly
    // on the screen when that makes it larger than the remembered size.
    const int frame = 2 * m_mdi->frameWidth();
    m_mdi->setMinimumSize(m_panelWindow->width() + frame, m_panelWindow->height() + frame);
    if (QLayout* own = layout()) own->activate();
    keepWindowOnScreen(*this);
}

void MainWindow::showOperationPanel() {
    if (!m_panelWindow) return;
    m_panel->show();
    m_panelWindow->show();
    if (m_panelWindow->isMinimized()) m_panelWindow->showNormal();
    m_mdi->setActiveSubWindow(m_panelWindow);
    m_panelWindow->raise();
}

// ---- Data windows ----

DataWindow* MainWindow::openDataWindow(std::unique_ptr<DataSet> data) {
    if (data == nullptr) return nullptr;
    auto* form = new DataWindow;
    // The caption is known before the filling starts, for the progress window.
    form->setWindowTitle(dataFormCaption(*data));
    QMdiSubWindow* sub = m_mdi->addSubWindow(form);
    sub->setWindowIcon(windowIcon());
    m_progress->setFillingWindow(form);
    if (m_progress->isActive()) m_progress->progressTick();
    form->allDataSet(std::move(data));
    placeNewDataWindow(sub);
    if (m_progress->isActive()) m_progress->progressTick();
    m_progress->setFillingWindow(nullptr);
    if (!isMainWindowEnabled()) m_pendingActivation = sub;
    return form;
}

// A new data window opens at the top left of the area, each further one a
// caption's height lower and to the right, and always inside the area as far as
// its size allows.
void MainWindow::placeNewDataWindow(QMdiSubWindow* sub) {
    if (sub->isMaximized() || sub->isMinimized()) return;
    int others = 0;
    for (const QMdiSubWindow* window : m_mdi->subWindowList())
        if (window != sub && window != m_panelWindow && !window->isHidden()) ++others;
    const QSize area = m_mdi->viewport()->size();
    const int step = std::max(1, sub->height() - sub->widget()->height());
    const int cascade = (others % kCascadeSteps) * step;
    sub->move(std::clamp(cascade, 0, std::max(0, area.width() - sub->width())),
              std::clamp(cascade, 0, std::max(0, area.height() - sub->height())));
}

void MainWindow::chooseAndOpenDataFile() {
    m_progress->progressStart(ProgressDisplay::kDataLoading);
    // A failed open says why; a cancelled dialog shows nothing.
    std::unique_ptr<DataSet> data = openDataCommand(prompt());
    if (data) openDataWindow(std::move(data));
    m_progress->progressEnd();
}

void MainWindow::openDataFiles(const QStringList& paths) {
    if (paths.isEmpty()) return;
    m_progress->progressStart(ProgressDisplay::kDataLoading);
    QStringList failures; // shown once the progress window is gone, not under it
    for (const QString& path : paths) {
        OpenFailure failure;
        if (std::unique_ptr<DataSet> data = openDataFlow(prompt(), path, &failure))
            openDataWindow(std::move(data));
        else if (failure.error != CsvReadError::None)
            failures << QDir::toNativeSeparators(path) + QLatin1Char('\n') + openFailureMessage(failure);
    }
    m_progress->progressEnd();
    for (const QString& failure : failures)
        prompt().showMessage(failure);
}

void MainWindow::setWebPageAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    const bool usable = url.isValid() && !url.host().isEmpty() &&
                        (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
    m_webPage = usable ? url : QUrl();
    m_menus->webPageAction->setVisible(usable);
}

void MainWindow::bringToFrontFromOutside() {
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

void MainWindow::openDroppedFileList(const QStringList& paths) {
    if (paths.isEmpty()) return;
    m_progress->progressStart(ProgressDisplay::kDataLoading);
    openDroppedFiles(prompt(), paths,
                     [this](std::unique_ptr<DataSet> data) { openDataWindow(std::move(data)); });
    m_progress->progressEnd();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (!droppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QStringList paths = droppedFiles(event->mimeData());
    if (paths.isEmpty()) return;
    event->acceptProposedAction();
    openDroppedFileList(paths);
}

UserPrompt& MainWindow::prompt() {
    if (m_prompt != nullptr) return *m_prompt;
    if (!m_ownPrompt) m_ownPrompt = std::make_unique<WidgetUserPrompt>(this);
    return *m_ownPrompt;
}

void MainWindow::setUserPrompt(UserPrompt* prompt) {
    m_prompt = prompt;
}

// ---- Enabling ----

void MainWindow::setMainWindowEnabled(bool enabled) {
    menuBar()->setEnabled(enabled);
    m_mdi->setEnabled(enabled);
    if (enabled && m_pendingActivation) {
        m_mdi->setActiveSubWindow(m_pendingActivation);
        // Also the focus: when the main window is activated again, the child
        // window holding its focus becomes the active one.
        m_pendingActivation->setFocus();
        m_pendingActivation = nullptr;
    }
}

bool MainWindow::isMainWindowEnabled() const {
    return m_mdi->isEnabled() && menuBar()->isEnabled();
}

void MainWindow::bringToFront() {
    raise();
    activateWindow();
}

// ---- Window bookkeeping ----

void MainWindow::checkWindows() {
    const QList<QMdiSubWindow*> list = collectWindowList(*m_mdi, m_panelWindow);
    QStringList captions;
    for (const QMdiSubWindow* window : list)
        captions << window->windowTitle();
    QMdiSubWindow* active = m_mdi->currentSubWindow();
    // The windows themselves and their captions are compared, not only the
    // list's length, so the menu never names a window that was closed meanwhile.
    if (list != m_listed || captions != m_listedCaptions || active != m_listedActive) {
        m_windowWatch->stop();
        m_menus->rebuildWindowItems(captions, !list.isEmpty() && list.constFirst() == active ? 0 : -1);
        m_listed = list;
        m_listedCaptions = captions;
        m_listedActive = active;
        m_windowWatch->start();
    }
    updateAppSettingMenu();
}

void MainWindow::updateAppSettingMenu() {
    bool enabled = true; // also when there is no status to read
    if (const std::optional<LoggerStatus> status = m_app.currentStatus()) {
        const bool realTimeRunning = m_realtime != nullptr && m_realtime->isRealTimeRunning();
        enabled = !realTimeRunning && status->model.appSettingEnabled();
    }
    QAction* item = m_menus->settingsAction;
    if (item->isEnabled() != enabled) item->setEnabled(enabled);
}

void MainWindow::activateListedWindow(int number) {
    if (number < 1 || number > m_listed.size()) return;
    QMdiSubWindow* window = m_listed[number - 1];
    if (!m_mdi->subWindowList().contains(window)) return;
    if (window->isMinimized()) {
        window->showNormal();
        return;
    }
    m_mdi->setActiveSubWindow(window);
    window->raise();
}

// ---- Dialogs ----

WindowSelectDialog* MainWindow::showWindowSelectDialog() {
    auto* form = new WindowSelectDialog(this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    connect(form, &WindowSelectDialog::windowChosen, this, [this](QMdiSubWindow* window) {
        // A minimised window stays minimised.
        m_mdi->setActiveSubWindow(window);
        window->raise();
    });
    form->windowListUpdate(collectWindowList(*m_mdi, m_panelWindow));
    return form;
}

VersionDialog* MainWindow::showVersionDialog() {
    auto* form = new VersionDialog(this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->open();
    return form;
}

SettingsDialog* MainWindow::showSettingsDialog() {
    auto* form = new SettingsDialog(this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    // The open operating-time tables and every window's texts take the choice at once.
    connect(form, &QDialog::accepted, this, [this] {
        applyInterfaceWording(interfaceWording());
        for (QMdiSubWindow* window : m_mdi->subWindowList()) {
            const auto* data = qobject_cast<DataWindow*>(window->widget());
            if (data != nullptr && data->operatingTimeView() != nullptr)
                data->operatingTimeView()->applyDisplayMode();
        }
    });
    form->setWindowIcon(windowIcon());
    form->open();
    return form;
}

// ---- Closing ----

// The first time the window manager's frame is known, the whole window, frame
// included, is brought onto the screen: before, the frame could only be guessed.
bool MainWindow::event(QEvent* event) {
    const bool result = QMainWindow::event(event);
    // Events arrive while the members are still being made: the flag is read only once shown.
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && isVisible() && !m_framePlaced &&
        frameGeometry() != geometry()) {
        m_framePlaced = true;
        keepWindowOnScreen(*this);
    }
    return result;
}

void MainWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) m_menus->applyCaptions();
    QMainWindow::changeEvent(event);
}

void MainWindow::endLoggerJob() {
    m_app.commandSet().cancelJob();
    m_progress->progressEnd(); // also when no transaction was running at that moment
}

// A job talking to the logger (a download, a setting) is stopped only when the
// user agrees; it then ends as a failed transaction ends, the port closed and
// nothing marked on the logger. The question is modal over the progress window
// (in front of it, which stays in front of everything else) and is taken back
// when the download ends first: the new data window is then there to be closed
// with its own save question.
void MainWindow::askStopCommunicationAndQuit() {
    if (m_quitQuestion) {
        m_quitQuestion->raise();
        m_quitQuestion->activateWindow();
        return;
    }
    QWidget* over = this;
    if (ProgressMessageWindow* progressWindow = m_progress->window()) over = progressWindow;
    auto* box = new QMessageBox(QMessageBox::Question, appName(), Texts::askStopCommunicationAndQuit(),
                                QMessageBox::Yes | QMessageBox::No, over);
    box->setObjectName(QStringLiteral("quitQuestion"));
    box->setDefaultButton(QMessageBox::Yes);
    box->setEscapeButton(QMessageBox::No);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowIcon(windowIcon());
    if (over != this) box->setWindowFlag(Qt::WindowStaysOnTopHint);
    m_quitQuestion = box;
    connect(box, &QMessageBox::finished, this, [this, box] {
        if (m_quitQuestion != box) return; // taken back: the communication ended first
        m_quitQuestion.clear();
        if (box->clickedButton() != box->button(QMessageBox::Yes)) return;
        endLoggerJob();
        close();
    });
    box->open(); // window-modal: over the progress window and the main window
}

QMessageBox* MainWindow::quitQuestion() const {
    return m_quitQuestion;
}

void MainWindow::withdrawQuitQuestion() {
    QMessageBox* box = m_quitQuestion;
    m_quitQuestion.clear();
    if (box != nullptr) box->close();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_app.commandSet().isBusy() || m_progress->isActive()) {
        event->ignore();
        askStopCommunicationAndQuit();
        return;
    }
    // The data windows first: each may ask to save. One that stays open (its
    // save was asked for and failed) keeps the application running.
    for (QMdiSubWindow* window : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (window == m_panelWindow) continue;
        if (!window->close()) {
            event->ignore();
            return;
        }
    }
    if (m_panel) m_panel->setClosingForExit(true);
    storeMainFormPlacement(*this);
    m_windowWatch->stop();
    event->accept();
    emit applicationEndRequested();
}

} // namespace talix
