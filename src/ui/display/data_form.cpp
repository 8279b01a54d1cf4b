/*
 * Builds the data window from a fixed widget tree. windowPicture_ clips the visible area, and
 * basePicture_, which holds the panel, tabs, views and toggle, is moved by the window scroll bars.
 * Form_Resize turns twip metrics and the current part sizes into a DataFormGeometry through
 * ComputeDataFormLayout and applies it to every part. AllDataSet takes ownership of a data set,
 * creates the operating-time view when the model supports it, rebuilds the tabs and lays the
 * window out. The tab bar, the panel toggle and the two print flags each drive one small piece of
 * state (the visible view, panelHeight_, the print buttons' enabled state).
 */
#include "ui/display/data_form.h"

#include "core/lang_japanese.h"
#include "data/all_data.h"
#include "model/hard_status.h"
#include "ui/display/control_operating_time.h"
#include "ui/display/data_form_info_panel.h"
#include "ui/display/data_form_layout.h"
#include "ui/display/data_form_real_frame.h"
#include "ui/display/data_graph.h"
#include "ui/display/data_list.h"
#include "ui/display/graph_bottom_bar.h"
#include "ui/display/twips.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>

#include <cmath>

namespace talix {
namespace {

constexpr double kScrollBarTwips = 250.0;
constexpr double kMarginTwips = 100.0;
constexpr double kViewTopTwips = 350.0;
constexpr double kButtonWidthTwips = 1000.0;
constexpr double kButtonHeightTwips = 400.0;
constexpr int kToggleFontPoints = 6;

// Shown on the print button until printing is built.
const QString kPrintNotYetText = QStringLiteral("印刷は準備中です");

int Px(double twips, const QWidget* w, Qt::Orientation axis = Qt::Horizontal) {
    // Rounds to whole pixels, so layouts built from several Px values can differ by a pixel from
    // one converted sum.
    return static_cast<int>(std::lround(TwipsToPixels(twips, w, axis)));
}

} // namespace

DataForm::DataForm(QWidget* parent)
    : QWidget(parent), windowPicture_(new QWidget(this)), basePicture_(new QWidget(windowPicture_)),
      hScroll_(new QScrollBar(Qt::Horizontal, this)), vScroll_(new QScrollBar(Qt::Vertical, this)),
      panel_(new DataFormInfoPanel(basePicture_)), saveFrame_(new QGroupBox(panel_)),
      printButton_(new QPushButton(saveFrame_)), saveButton_(new QPushButton(saveFrame_)),
      realFrame_(new DataFormRealFrame(panel_)), realTimer_(new QTimer(this)),
      tabBar_(new QTabBar(basePicture_)), tabFrame_(new QFrame(basePicture_)),
      toggle_(new QPushButton(basePicture_)), graphView_(new Control_DataGraph(basePicture_)),
      list_(new Control_DataList(basePicture_)), opeTime_(nullptr) {
    windowPicture_->setObjectName(QStringLiteral("WindowPicture"));
    basePicture_->setObjectName(QStringLiteral("BasePicture"));
    hScroll_->setObjectName(QStringLiteral("WindowHScroll"));
    vScroll_->setObjectName(QStringLiteral("WindowVScroll"));
    saveFrame_->setObjectName(QStringLiteral("DataSaveFrame"));
    printButton_->setObjectName(QStringLiteral("PrintOutCommand"));
    saveButton_->setObjectName(QStringLiteral("FileSaveCommand"));
    tabBar_->setObjectName(QStringLiteral("MainTabStrip"));
    toggle_->setObjectName(QStringLiteral("MianControlDispSelectCommand"));
    graphView_->setObjectName(QStringLiteral("Control_DataGraph1"));
    list_->setObjectName(QStringLiteral("Control_DataList1"));

    // The scroll bars start hidden with an empty range, and only Form_Resize shows them, when the
    // layout needs them.
    for (QScrollBar* bar : {hScroll_, vScroll_}) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setRange(0, 0);
        bar->hide();
        // Dragging moves the content at once, not only on release.
        connect(bar, &QScrollBar::valueChanged, this, &DataForm::ApplyScrollPositions);
    }

    auto* buttons = new QHBoxLayout(saveFrame_);
    for (QPushButton* button : {printButton_, saveButton_}) {
        button->setMinimumSize(Px(kButtonWidthTwips, this), Px(kButtonHeightTwips, this, Qt::Vertical));
        buttons->addWidget(button);
    }
    // The click ignores whether the file was written.
    connect(saveButton_, &QPushButton::clicked, this, [this] { FileSaveCommand_Click(); });
    connect(printButton_, &QPushButton::clicked, this, &DataForm::PrintOutCommand_Click);
    // The graph's own print button goes through the same dispatch, so it prints whatever the
    // selected tab shows.
    connect(graphView_, &Control_DataGraph::PrintClick, this, &DataForm::PrintOutCommand_Click);

    realFrame_->hide();
    realTimer_->setInterval(0); // the real-time measurement runs it

    tabFrame_->setFrameShape(QFrame::StyledPanel);
    tabBar_->setDrawBase(false);
    tabBar_->setExpanding(false);
    connect(tabBar_, &QTabBar::currentChanged, this, &DataForm::TabSelected);

    QFont small = toggle_->font();
    small.setPointSize(kToggleFontPoints);
    toggle_->setFont(small);
    toggle_->setFocusPolicy(Qt::NoFocus);
    connect(toggle_, &QPushButton::clicked, this, &DataForm::TogglePanel);

    // Captions come first because ApplyCaptions resizes the frames and the toggle to their size
    // hints, which Form_Resize later reads as part sizes.
    ApplyCaptions();
    // Before a data set arrives, only the graph and list tabs exist.
    BuildTabs(false);
    savedPanelHeight_ = Px(kPanelHeightTwips, this, Qt::Vertical);
    panelHeight_ = savedPanelHeight_;
    toggle_->setText(Lang().LANG_0007());
    UpdatePrintButtons();
    resize(Px(kMinimumWidthTwips, this), Px(kMinimumHeightTwips, this, Qt::Vertical));
}

// The views read the data set until they go: they are destroyed before it.
DataForm::~DataForm() {
    // Members are destroyed after this body, and the QWidget base deletes its children only after
    // that. Deleting windowPicture_ here therefore removes the views while data_ is still alive.
    delete windowPicture_;
}

void DataForm::AllDataSet(std::unique_ptr<Class_AllData> data) {
    // A null data set leaves the window as it was.
    if (data == nullptr) return;
    data_ = std::move(data);
    setWindowTitle(GetDataFormCaption(*data_));
    // When the form is embedded (for example in an MDI child), it takes the icon of its top-level
    // window.
    if (window() != this) setWindowIcon(window()->windowIcon());
    ApplyCaptions();

    const Class_HardStatus* status = data_->HardStatus().get();
    const bool withOperatingTime = status != nullptr && status->HARDSTAT_MODEL.OpeTimeEnabled();
    // The operating-time view is created once and kept. A later data set without operating time
    // leaves it hidden because BuildTabs then adds no third tab.
    if (withOperatingTime && opeTime_ == nullptr) {
        opeTime_ = new Control_OperatingTime(basePicture_);
        opeTime_->setObjectName(QStringLiteral("Control_OperatingTime1"));
    }
    BuildTabs(withOperatingTime);
    // Restores the remembered frame size before the layout below, which then works with that size.
    ApplyStoredSize();

    // Each new data set opens with the panel shown, whatever the toggle was before.
    panelHeight_ = savedPanelHeight_;
    toggle_->setText(Lang().LANG_0007());
    realFrame_->setVisible(data_->RealTimeEnabled());

    graphView_->SetData(data_.get());
    list_->SetData(data_.get());
    graphView_->setDispChangeEnableFrag(data_->InitDispChangeEnable());
    saveButton_->setEnabled(data_->InitFileSave());
    if (withOperatingTime) {
        opeTime_->SetBaseData(*data_);
        // Overrides InitFileSave, so operating-time data can always be saved.
        saveButton_->setEnabled(true); // remarks and threshold are edited here
    }
    Form_Resize();

    show();
    // In the MDI area, the child frame is shown, raised and made the active subwindow, so a new
    // data window comes to the front.
    if (QMdiSubWindow* sub = SubWindow()) {
        sub->show();
        sub->raise();
        if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    } else {
        raise();
    }
}

int DataForm::DataSettingProgressRatio() const {
    return list_->DataSettingProgressRatio();
}

void DataForm::InfoUpdate() {
    // With no data set there is nothing to describe, and the panel keeps its old text.
    if (data_ == nullptr) return;
    panel_->SetInformation(DataFormInfoPanel::InformationOf(*data_, Caption()));
}

void DataForm::Form_Resize() {
    const QWidget* frame = Frame();
    // Skipped while minimized, so the layout is not computed from the minimized size.
    if (frame != nullptr && frame->isMinimized()) return;

    DataFormMetrics metrics;
    metrics.minimumWidth = Px(kMinimumWidthTwips, this);
    metrics.minimumHeight = Px(kMinimumHeightTwips, this, Qt::Vertical);
    metrics.scrollBar = Px(kScrollBarTwips, this);
    metrics.margin = Px(kMarginTwips, this);
    metrics.twoMargins = Px(2 * kMarginTwips, this);
    metrics.marginV = Px(kMarginTwips, this, Qt::Vertical);
    // The tab row of this style may be taller than the designed 350 twips.
    const int tabRow = tabBar_->sizeHint().height();
    // Example at 15 twips per pixel: 350 twips is 23 px, and a 30 px tab row plus 3 px gives 33,
    // so the views start at 33.
    metrics.viewTop = std::max(Px(kViewTopTwips, this, Qt::Vertical), tabRow + Px(kMarginTwips / 2, this));

    DataFormPartSizes parts;
    parts.panelHeight = panelHeight_;
    parts.saveFrame = saveFrame_->size();
    parts.realFrame = realFrame_->size();
    parts.toggle = toggle_->size();
    const DataFormGeometry g = ComputeDataFormLayout(metrics, size(), parts);

    windowPicture_->setGeometry(g.windowPicture);
    basePicture_->resize(g.basePicture);
    if (g.scrollBars) {
        hScroll_->setRange(0, g.hScrollMaximum);
        vScroll_->setRange(0, g.vScrollMaximum);
        hScroll_->setSingleStep(g.hSingleStep);
        vScroll_->setSingleStep(g.vSingleStep);
        hScroll_->setPageStep(g.hPageStep);
        vScroll_->setPageStep(g.vPageStep);
        hScroll_->setGeometry(g.hScroll);
        vScroll_->setGeometry(g.vScroll);
        hScroll_->show();
        vScroll_->show();
    } else {
        // Without scroll bars the content must sit at the origin, otherwise a scroll left from a
        // smaller size would hide part of it.
        hScroll_->setValue(0);
        vScroll_->setValue(0);
        hScroll_->hide();
        vScroll_->hide();
    }
    // Called again explicitly because setValue emits nothing when the value does not change, yet
    // the base picture may still need moving.
    ApplyScrollPositions();

    panel_->setGeometry(g.panel);
    // A height of 0 means the toggle has hidden the panel, and hiding it also stops it from
    // painting.
    panel_->setVisible(panelHeight_ > 0);
    saveFrame_->setGeometry(g.saveFrame);
    // Only moved: the real-time frame keeps the size ApplyCaptions gave it.
    realFrame_->move(g.realFrame.topLeft());

    tabBar_->setGeometry(g.tabStrip.left(), g.tabStrip.top(), g.tabStrip.width(), tabRow);
    // The frame starts one pixel above the bottom of the tab row, so the tabs overlap its top
    // edge.
    tabFrame_->setGeometry(g.tabStrip.adjusted(0, tabRow - 1, 0, 0));
    // Every existing view gets the same rectangle, and TabSelected decides which one shows. Views
    // not yet created return null and are skipped.
    for (int tab = kGraphTab; tab <= kOperatingTimeTab; ++tab) {
        if (QWidget* view = View(tab)) {
            view->setGeometry(g.view);
            view->raise();
        }
    }
    toggle_->setGeometry(g.toggle);
    // Raised after the views so the toggle stays clickable where it overlaps them.
    toggle_->raise();
    InfoUpdate();
}

void DataForm::GraphPrintOutCommandEnabled(bool flag) {
    // Printing is enabled only while both this flag and printingAvailable_ are true.
    printAllowed_ = flag;
    UpdatePrintButtons();
}

void DataForm::SetPrintingAvailable(bool available) {
    printingAvailable_ = available;
    UpdatePrintButtons();
}

QPushButton* DataForm::RealCommand() const {
    return realFrame_->RealCommand();
}
QCheckBox* DataForm::RealAutoCheck() const {
    return realFrame_->RealAutoCheck();
}
QLabel* DataForm::RealAutoLabel() const {
    return realFrame_->RealAutoLabel();
}

QWidget* DataForm::View(int tab) const {
    switch (tab) {
    case kGraphTab:
        return graphView_;
    case kListTab:
        return list_;
    case kOperatingTimeTab:
        // Null until a data set with operating time arrives.
        return opeTime_;
    default:
        return nullptr;
    }
}

void DataForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void DataForm::ApplyCaptions() {
    const Class_LangageJapanese& lang = Lang();
    saveFrame_->setTitle(QString());
    saveButton_->setText(lang.LANG_0115());
    printButton_->setText(lang.LANG_0071());
    realFrame_->ApplyCaptions();
    // Refitted after the captions change, because text length decides these sizes.
    realFrame_->resize(realFrame_->sizeHint());
    saveFrame_->resize(saveFrame_->sizeHint());
    toggle_->resize(toggle_->sizeHint());
}

void DataForm::BuildTabs(bool withOperatingTime) {
    const Class_LangageJapanese& lang = Lang();
    {
        // Removing and adding tabs would emit currentChanged at each step. The blocker silences
        // that, and TabSelected then runs once for the final index, for example 2 when operating
        // time is present.
        const QSignalBlocker quiet(tabBar_);
        while (tabBar_->count() > 0)
            tabBar_->removeTab(0);
        tabBar_->addTab(lang.LANG_0040());
        tabBar_->addTab(lang.LANG_0070());
        if (withOperatingTime) tabBar_->addTab(lang.LANG_OPE_Table());
        tabBar_->setCurrentIndex(withOperatingTime ? kOperatingTimeTab : kGraphTab);
    }
    TabSelected(tabBar_->currentIndex());
}

void DataForm::TabSelected(int index) {
    for (int tab = kGraphTab; tab <= kOperatingTimeTab; ++tab) {
        // Only the view whose tab is selected stays visible, and an index of -1 hides them all.
        if (QWidget* view = View(tab)) view->setVisible(tab == index);
    }
}

void DataForm::TogglePanel() {
    // Comparing with the saved height tells hidden from shown, because panelHeight_ is either that
    // height or 0.
    if (panelHeight_ == savedPanelHeight_) {
        panelHeight_ = 0;
        toggle_->setText(Lang().LANG_0009());
    } else {
        panelHeight_ = savedPanelHeight_;
        toggle_->setText(Lang().LANG_0007());
    }
    Form_Resize();
    // The toggle takes no focus, so focus goes to the tab bar instead.
    tabBar_->setFocus();
}

void DataForm::ApplyScrollPositions() {
    // Negative offsets: a horizontal value of 100 moves the content 100 px to the left.
    basePicture_->move(-hScroll_->value(), -vScroll_->value());
}

void DataForm::UpdatePrintButtons() {
    const bool enabled = printAllowed_ && printingAvailable_;
    printButton_->setEnabled(enabled);
    // The tooltip explains a disabled button only when printing is unavailable, and the graph's
    // print button gets the same text.
    printButton_->setToolTip(printingAvailable_ ? QString() : kPrintNotYetText);
    graphView_->setGraphPrintOutCommandEnabled(enabled);
    graphView_->BottomBar()->GraphPrintOutCommand()->setToolTip(printButton_->toolTip());
}

void DataForm::PrintOutCommand_Click() {
    switch (tabBar_->currentIndex()) {
    case kGraphTab:
        emit PrintRequested(PrintKind::Graph);
        break;
    case kOperatingTimeTab:
        emit PrintRequested(PrintKind::OperatingTime);
        break;
    // Covers the list tab and a selection of -1.
    default:
        emit PrintRequested(PrintKind::List);
        break;
    }
}

} // namespace talix
