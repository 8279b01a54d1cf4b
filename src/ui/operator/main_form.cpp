/*
 * Runs the main window, an MDI area holding the operation panel and the data windows, with menus
 * wired in ConnectMenus. hard_check_timer_ drives ApplicationStatus::HardCheck.
 * window_check_timer_ rebuilds the window menu items whenever the listed windows, their captions
 * or the active window change, and it also updates the application-setting item. Files opened from
 * the menu or dropped on the window load under the progress display. Through its callback, the
 * progress display can disable the menu bar and area; a window opened meanwhile is activated when
 * they are enabled again. Closing closes the data windows first and stops if any refuses.
 */
#include "ui/operator/main_form.h"

#include "app/application_status.h"
#include "core/app_settings.h"
#include "data/all_data.h"
#include "device/command_channel.h"
#include "device/real_time_hooks.h"
#include "files/csv_file_flows.h"
#include "model/hard_status.h"
#include "ui/display/app_setting_form.h"
#include "ui/display/data_form.h"
#include "ui/display/widget_user_prompt.h"
#include "ui/operator/main_form_menus.h"
#include "ui/operator/main_form_placement.h"
#include "ui/operator/main_window_helpers.h"
#include "ui/operator/product_logo.h"
#include "ui/operator/progress_display.h"
#include "ui/operator/talix_base_form.h"
#include "ui/operator/version_form.h"
#include "ui/operator/window_list.h"
#include "ui/operator/window_select_form.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace talix {
namespace {

// The local files of dropped data, in the list's order.
QStringList DroppedFiles(const QMimeData* mime) {
    QStringList paths;
    // Null data or data without URLs gives an empty list, and non-local URLs are skipped, so a
    // drag of web links alone is refused.
    if (mime == nullptr || !mime->hasUrls()) return paths;
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile()) paths << url.toLocalFile();
    return paths;
}

} // namespace

MainForm::MainForm(ApplicationStatus& app, QWidget* parent)
    : QMainWindow(parent), app_(app), mdi_(new QMdiArea(this)),
      menus_(std::make_unique<MainFormMenus>(menuBar())), hard_check_timer_(new QTimer(this)),
      window_check_timer_(new QTimer(this)), progress_ratio_timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("MainForm"));
    mdi_->setObjectName(QStringLiteral("MdiArea"));
    hard_check_timer_->setObjectName(QStringLiteral("HardCheckTimer"));
    window_check_timer_->setObjectName(QStringLiteral("WindowCheckTimer"));
    progress_ratio_timer_->setObjectName(QStringLiteral("ProgressRatioTimer"));
    setCentralWidget(mdi_);
    setWindowIcon(ProductIcon());
    setAcceptDrops(true);

    // The progress display reads the channel's progress ratio on its timer, switches the main
    // window on and off through SetMainWindowEnabled, and raises it through BringToFront.
    progress_ = std::make_unique<ProgressDisplay>(
        this, *progress_ratio_timer_, [this] { return app_.Channel().Input_ProgressRatio(); },
        [this](bool enabled) { SetMainWindowEnabled(enabled); }, [this] { BringToFront(); });

    // Load.
    setWindowTitle(AppTitle());
    RestoreMainFormPlacement(*this);
    // The web page item is shown unconditionally here.
    menus_->MENU_TOOL_VERSION_KZT_WEB_PAGE->setVisible(true);
    menus_->ApplyCaptions();
    ConnectMenus();

    hard_check_timer_->setInterval(kTimerIntervalMs);
    connect(hard_check_timer_, &QTimer::timeout, &app_, &ApplicationStatus::HardCheck);
    // HardCheck runs on every tick from construction on.
    hard_check_timer_->start();
    window_check_timer_->setInterval(kTimerIntervalMs);
    connect(window_check_timer_, &QTimer::timeout, this, &MainForm::WindowCheckTimer_Timer);
    window_check_timer_->start();
    connect(&app_, &ApplicationStatus::EnableMainWindowRequested, this,
            [this] { SetMainWindowEnabled(true); });
    // A direct first call fills the window menu and the setting item before the first tick.
    WindowCheckTimer_Timer();
}

MainForm::~MainForm() {
    hard_check_timer_->stop();
    window_check_timer_->stop();
}

void MainForm::ConnectMenus() {
    const MainFormMenus& m = *menus_;
    connect(m.MENU_FILE_OPEN, &QAction::triggered, this, &MainForm::OpenDataFileCommand);
    connect(m.MENU_FILE_END, &QAction::triggered, this, &QWidget::close);
    connect(m.MENU_TOOL_APP_SETTING, &QAction::triggered, this, &MainForm::ShowAppSettingForm);
    connect(m.MENU_TOOL_WINDOW_TITLE_LINE, &QAction::triggered, this,
            [this] { TileSideBySide(*mdi_, listed_); });
    connect(m.MENU_TOOL_WINDOW_CASCADE, &QAction::triggered, mdi_, &QMdiArea::cascadeSubWindows);
    for (int i = 0; i < MainFormMenus::kWindowItems; ++i) {
        // Item i activates listed window i + 1, that is listed_[i], since ActivateListedWindow
        // counts from 1.
        connect(m.MENU_TOOL_WINDOW_OpenDataForm[static_cast<std::size_t>(i)], &QAction::triggered, this,
                [this, i] { ActivateListedWindow(i + 1); });
    }
    connect(m.MENU_TOOL_WINDOW_WindowSelectForm, &QAction::triggered, this, &MainForm::ShowWindowSelectForm);
    connect(m.MENU_TOOL_VERSION_DISP, &QAction::triggered, this, &MainForm::ShowVersionForm);
    connect(m.MENU_TOOL_VERSION_KZT_WEB_PAGE, &QAction::triggered, this, [this] { OpenMakerWebPage(this); });
    connect(m.MuneTALIXControl, &QAction::triggered, this, &MainForm::ShowOperationPanel);
}

// ---- Operation panel ----

void MainForm::SetOperationPanel(TALIXBaseForm* panel) {
    panel_ = panel;
    panel->setWindowIcon(windowIcon());
    // These flags give a title bar with a system menu and a close button but no minimise or
    // maximise buttons.
    panel_window_ = mdi_->addSubWindow(panel, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    panel_window_->setObjectName(QStringLiteral("TALIXBaseFormWindow"));
    // Its close box hides it: the window lives until the application ends.
    panel_window_->setAttribute(Qt::WA_DeleteOnClose, false);
    panel_window_->setWindowIcon(windowIcon());
    // The fixed frame is refitted whenever the panel reports a new height.
    connect(panel, &TALIXBaseForm::HeightChanged, this, &MainForm::FitPanelWindow);
    FitPanelWindow();
    panel_window_->move(0, 0);
}

TALIXBaseForm* MainForm::OperationPanel() const {
    return panel_;
}

QMdiSubWindow* MainForm::OperationPanelWindow() const {
    return panel_window_;
}

void MainForm::FitPanelWindow() {
    if (!panel_window_ || !panel_) return;
    // The frame around the panel: the child window's size less the panel's.
    panel_window_->setMinimumSize(0, 0);
    panel_window_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    panel_window_->adjustSize();
    panel_window_->setFixedSize(panel_window_->sizeHint());
}

void MainForm::ShowOperationPanel() {
    if (!panel_window_) return;
    panel_->show();
    panel_window_->show();
    // show() alone leaves a minimised window minimised, so it is restored as well.
    if (panel_window_->isMinimized()) panel_window_->showNormal();
    mdi_->setActiveSubWindow(panel_window_);
    panel_window_->raise();
}

// ---- Data windows ----

bool MainForm::OpenDataWindow(std::unique_ptr<Class_AllData> data) {
    if (data == nullptr) return false;
    auto* form = new DataForm;
    // The caption is known before the filling starts, for the progress window.
    form->setWindowTitle(GetDataFormCaption(*data));
    // addSubWindow parents the form into the area, which then owns it.
    QMdiSubWindow* sub = mdi_->addSubWindow(form);
    sub->setWindowIcon(windowIcon());
    // The filling window is set only around AllDataSet; ticks before and after the filling count
    // only while a progress run is active.
    progress_->SetFillingWindow(form);
    if (progress_->IsActive()) progress_->ProgressTick();
    form->AllDataSet(std::move(data));
    PlaceNewDataWindow(sub);
    if (progress_->IsActive()) progress_->ProgressTick();
    progress_->SetFillingWindow(nullptr);
    // While the main window is disabled, activating the new window waits until
    // SetMainWindowEnabled(true).
    if (!IsMainWindowEnabled()) pending_activation_ = sub;
    return true;
}

// A new data window opens at the top left of the area, each further one a
// caption's height lower and to the right, and always inside the area as far as
// its size allows.
void MainForm::PlaceNewDataWindow(QMdiSubWindow* sub) {
    // Maximised and minimised windows keep their own placement.
    if (sub->isMaximized() || sub->isMinimized()) return;
    int others = 0;
    for (const QMdiSubWindow* window : mdi_->subWindowList())
        if (window != sub && window != panel_window_ && !window->isHidden()) ++others;
    const QSize area = mdi_->viewport()->size();
    // Caption height as frame height less content height, for example 330 - 300 = 30; the minimum
    // of 1 keeps a frameless window stepping.
    const int step = std::max(1, sub->height() - sub->widget()->height());
    // The offset wraps every kCascadeSteps windows. For example, with two other windows and a 30
    // px step the window goes to 60, clamped to 20 if the area is 500 px wide and the window 480
    // px.
    const int cascade = (others % kCascadeSteps) * step;
    sub->move(std::clamp(cascade, 0, std::max(0, area.width() - sub->width())),
              std::clamp(cascade, 0, std::max(0, area.height() - sub->height())));
}

void MainForm::OpenDataFileCommand() {
    progress_->ProgressStart(ProgressDisplay::kDataLoading);
    // A failed open (a cancelled dialog included) shows LANG_0057.
    std::unique_ptr<Class_AllData> data = OpenDataCommand(Prompt());
    if (data) OpenDataWindow(std::move(data));
    // ProgressEnd runs whether or not data came back, so the progress display never stays open
    // after a failed open.
    progress_->ProgressEnd();
}

void MainForm::OpenDroppedFileList(const QStringList& paths) {
    if (paths.isEmpty()) return;
    progress_->ProgressStart(ProgressDisplay::kDataLoading);
    // Each file that loads gets its own data window through this callback.
    OpenDroppedFiles(Prompt(), paths,
                     [this](std::unique_ptr<Class_AllData> data) { OpenDataWindow(std::move(data)); });
    progress_->ProgressEnd();
}

void MainForm::dragEnterEvent(QDragEnterEvent* event) {
    // A drag is accepted only when it carries at least one local file.
    if (!DroppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainForm::dragMoveEvent(QDragMoveEvent* event) {
    if (!DroppedFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainForm::dropEvent(QDropEvent* event) {
    const QStringList paths = DroppedFiles(event->mimeData());
    // A drop without local files stays unaccepted and opens nothing.
    if (paths.isEmpty()) return;
    event->acceptProposedAction();
    OpenDroppedFileList(paths);
}

UserPrompt& MainForm::Prompt() {
    // A prompt set from outside wins; otherwise one WidgetUserPrompt is made on first use and
    // kept.
    if (prompt_ != nullptr) return *prompt_;
    if (!own_prompt_) own_prompt_ = std::make_unique<WidgetUserPrompt>(this);
    return *own_prompt_;
}

void MainForm::SetUserPrompt(UserPrompt* prompt) {
    // The prompt is not owned here, and null returns to the form's own prompt.
    prompt_ = prompt;
}

// ---- Enabling ----

void MainForm::SetMainWindowEnabled(bool enabled) {
    menuBar()->setEnabled(enabled);
    mdi_->setEnabled(enabled);
    // Activation postponed by OpenDataWindow is carried out here, and only once.
    if (enabled && pending_activation_) {
        mdi_->setActiveSubWindow(pending_activation_);
        // Also the focus: when the main window is activated again, the child
        // window holding its focus becomes the active one.
        pending_activation_->setFocus();
        pending_activation_ = nullptr;
    }
}

bool MainForm::IsMainWindowEnabled() const {
    // The window counts as enabled only when both the area and the menu bar are.
    return mdi_->isEnabled() && menuBar()->isEnabled();
}

void MainForm::BringToFront() {
    raise();
    activateWindow();
}

// ---- Window bookkeeping ----

void MainForm::WindowCheckTimer_Timer() {
    const QList<QMdiSubWindow*> list = CollectWindowList(*mdi_, panel_window_);
    QStringList captions;
    for (const QMdiSubWindow* window : list)
        captions << window->windowTitle();
    QMdiSubWindow* active = mdi_->currentSubWindow();
    // The windows themselves and their captions are compared, not only the
    // list's length, so the menu never names a window that was closed meanwhile.
    if (list != listed_ || captions != listed_captions_ || active != listed_active_) {
        // The timer is stopped during the rebuild and restarted afterwards, which also restarts
        // its interval.
        window_check_timer_->stop();
        // The first item is marked only when the first listed window is the active one; -1 marks
        // none.
        menus_->RebuildWindowItems(captions, !list.isEmpty() && list.constFirst() == active ? 0 : -1);
        listed_ = list;
        listed_captions_ = captions;
        listed_active_ = active;
        window_check_timer_->start();
    }
    // This runs on every tick, whether or not the list changed.
    UpdateAppSettingMenu();
}

void MainForm::UpdateAppSettingMenu() {
    // With no status, the item is enabled; with a status, it is disabled during a real-time run or
    // when the model does not allow settings.
    bool enabled = true; // also when there is no status to read
    if (const std::optional<Class_HardStatus> status = app_.GetCurrentStatus()) {
        const bool realTimeRunning = realtime_ != nullptr && realtime_->IsRealTimeRunning();
        enabled = !realTimeRunning && status->HARDSTAT_MODEL.AppSettingEnabled();
    }
    QAction* item = menus_->MENU_TOOL_APP_SETTING;
    if (item->isEnabled() != enabled) item->setEnabled(enabled);
}

void MainForm::ActivateListedWindow(int number) {
    // Numbers count from 1, and anything outside the last listed windows is ignored.
    if (number < 1 || number > listed_.size()) return;
    QMdiSubWindow* window = listed_[number - 1];
    // A listed window may have closed since the last tick, so it is checked against the area's
    // current list.
    if (!mdi_->subWindowList().contains(window)) return;
    // A minimised window is only restored and not made active.
    if (window->isMinimized()) {
        window->showNormal();
        return;
    }
    mdi_->setActiveSubWindow(window);
    window->raise();
}

// ---- Dialogs ----

WindowSelectForm* MainForm::ShowWindowSelectForm() {
    auto* form = new WindowSelectForm(this);
    // Each dialog deletes itself on close, and a fresh one is built on every call.
    form->setAttribute(Qt::WA_DeleteOnClose);
    connect(form, &WindowSelectForm::WindowChosen, this, [this](QMdiSubWindow* window) {
        // A minimised window stays minimised.
        mdi_->setActiveSubWindow(window);
        window->raise();
    });
    // The list is handed over once, when the form opens.
    form->WindowListUpdate(CollectWindowList(*mdi_, panel_window_));
    return form;
}

VersionForm* MainForm::ShowVersionForm() {
    auto* form = new VersionForm(this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->open();
    return form;
}

AppSettingForm* MainForm::ShowAppSettingForm() {
    auto* form = new AppSettingForm(this);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setWindowIcon(windowIcon());
    form->open();
    return form;
}

// ---- Closing ----

void MainForm::closeEvent(QCloseEvent* event) {
    // The data windows first: each may ask to save. One that stays open (its
    // save was asked for and failed) keeps the application running.
    for (QMdiSubWindow* window : mdi_->subWindowList(QMdiArea::CreationOrder)) {
        // The panel is skipped here because its close box only hides it.
        if (window == panel_window_) continue;
        // A data window that refuses to close (a failed save) cancels the whole exit before
        // anything is stored or stopped.
        if (!window->close()) {
            event->ignore();
            return;
        }
    }
    if (panel_) panel_->SetClosingForExit(true);
    // The placement is stored only once every data window has closed.
    StoreMainFormPlacement(*this);
    hard_check_timer_->stop();
    window_check_timer_->stop();
    event->accept();
    // The end request goes out only after the close has been accepted.
    emit ApplicationEndRequested();
}

} // namespace talix
