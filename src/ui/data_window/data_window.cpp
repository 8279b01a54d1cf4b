/*
 * Builds a data window whose content sits inside a viewport moved by two scroll bars. The content
 * holds an information panel with save and print buttons and a real-time area, a tab strip, a
 * panel toggle, and the graph, list and optional operating-time views. allDataSet takes ownership
 * of a data set, creates the operating-time view when the logger model enables it, rebuilds the
 * tabs and hands the data to the views. relayout then gets every rectangle from
 * computeDataFormLayout, using twip-based metrics and the parts' current sizes. Resizes, language
 * changes, panel toggling and real-time mode all end in relayout. Print requests share a single
 * print dialog, which is brought forward instead of being opened twice.
 */
#include "ui/data_window/data_window.h"

#include "core/texts.h"
#include "data/data_set.h"
#include "model/logger_status.h"
#include "ui/common/twips.h"
#include "ui/data_window/data_info_panel.h"
#include "ui/data_window/data_window_layout.h"
#include "ui/data_window/real_time_frame.h"
#include "ui/graph/graph_view.h"
#include "ui/list/data_list_view.h"
#include "ui/operating_time/operating_time_view.h"
#include "ui/print/print_dialog.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>

#include <cmath>

namespace talix {
namespace {

constexpr double kScrollBarTwips = 250.0;
constexpr double kMarginTwips = 100.0;
constexpr double kViewTopTwips = 350.0;
constexpr double kButtonWidthTwips = 1000.0;
constexpr double kButtonHeightTwips = 400.0;
constexpr int kToggleFontPoints = 6;

} // namespace

// Each child is parented to this window or to a widget under it, so it goes with the window. The
// operating-time view is left null until a data set asks for it.
DataWindow::DataWindow(QWidget* parent)
    : QWidget(parent), m_viewport(new QWidget(this)), m_content(new QWidget(m_viewport)),
      m_horizontalScrollBar(new QScrollBar(Qt::Horizontal, this)),
      m_verticalScrollBar(new QScrollBar(Qt::Vertical, this)), m_panel(new DataInfoPanel(m_content)),
      m_saveFrame(new QGroupBox(m_panel)), m_printButton(new QPushButton(m_saveFrame)),
      m_saveButton(new QPushButton(m_saveFrame)), m_realFrame(new RealTimeFrame(m_panel)),
      m_tabBar(new QTabBar(m_content)), m_tabFrame(new QFrame(m_content)),
      m_toggle(new QPushButton(m_content)), m_graphView(new GraphView(m_content)),
      m_list(new DataListView(m_content)), m_operatingTime(nullptr) {
    m_viewport->setObjectName(QStringLiteral("viewport"));
    m_content->setObjectName(QStringLiteral("content"));
    m_horizontalScrollBar->setObjectName(QStringLiteral("horizontalScrollBar"));
    m_verticalScrollBar->setObjectName(QStringLiteral("verticalScrollBar"));
    m_saveFrame->setObjectName(QStringLiteral("saveFrame"));
    m_printButton->setObjectName(QStringLiteral("printButton"));
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_tabBar->setObjectName(QStringLiteral("tabBar"));
    m_toggle->setObjectName(QStringLiteral("panelToggleButton"));
    m_graphView->setObjectName(QStringLiteral("graphView"));
    m_list->setObjectName(QStringLiteral("listView"));

    for (QScrollBar* bar : {m_horizontalScrollBar, m_verticalScrollBar}) {
        bar->setFocusPolicy(Qt::NoFocus);
        // The range starts at 0 to 0 and the bar stays hidden until relayout finds the content
        // larger than the window.
        bar->setRange(0, 0);
        bar->hide();
        // Dragging moves the content at once, not only on release.
        connect(bar, &QScrollBar::valueChanged, this, &DataWindow::applyScrollPositions);
    }

    auto* buttons = new QHBoxLayout(m_saveFrame);
    for (QPushButton* button : {m_printButton, m_saveButton}) {
        // The buttons are at least 1000 by 400 twips, which is 67 by 27 pixels at 96 DPI after
        // rounding.
        button->setMinimumSize(twipsToPx(kButtonWidthTwips, this),
                               twipsToPx(kButtonHeightTwips, this, Qt::Vertical));
        buttons->addWidget(button);
    }
    connect(m_saveButton, &QPushButton::clicked, this, [this] { saveToFile(); });
    connect(m_printButton, &QPushButton::clicked, this, &DataWindow::printSelectedTab);
    // The graph view's own print request goes to the same handler, which prints whichever tab is
    // current.
    connect(m_graphView, &GraphView::printRequested, this, &DataWindow::printSelectedTab);

    // Hidden until a data set in real-time mode arrives.
    m_realFrame->hide();
    connect(m_realFrame->realTimeButton(), &QPushButton::clicked, this, &DataWindow::realTimeEndRequested);
    connect(m_realFrame->autoScrollSwitch(), &QCheckBox::clicked, this, &DataWindow::autoScrollClicked);

    m_tabFrame->setFrameShape(QFrame::StyledPanel);
    // With no base line and no stretching, the tabs keep their natural width and the frame placed
    // under them draws the border.
    m_tabBar->setDrawBase(false);
    m_tabBar->setExpanding(false);
    connect(m_tabBar, &QTabBar::currentChanged, this, &DataWindow::tabSelected);

    QFont small = m_toggle->font();
    small.setPointSize(kToggleFontPoints);
    m_toggle->setFont(small);
    // Clicks on the toggle leave focus where it was; togglePanel then moves focus to the tab bar
    // itself.
    m_toggle->setFocusPolicy(Qt::NoFocus);
    connect(m_toggle, &QPushButton::clicked, this, &DataWindow::togglePanel);

    applyCaptions();
    // Only the graph and list tabs exist at first, since no data set is known yet.
    buildTabs(false);
    // The full panel height is kept apart from the current one, so togglePanel can collapse the
    // panel to 0 and restore it later.
    m_savedPanelHeight = twipsToPx(kPanelHeightTwips, this, Qt::Vertical);
    m_panelHeight = m_savedPanelHeight;
    m_toggle->setText(Texts::settingsShownShort());
    updatePrintButtons();
    // The window starts at the design minimum size.
    resize(twipsToPx(kMinimumWidthTwips, this), twipsToPx(kMinimumHeightTwips, this, Qt::Vertical));
}

// The views read the data set until they go: they are destroyed before it.
DataWindow::~DataWindow() {
    // The viewport is deleted here, before the members are destroyed, so the content and every
    // view under it go while m_data still holds the data set.
    delete m_printDialog;
    delete m_viewport;
}

void DataWindow::allDataSet(std::unique_ptr<DataSet> data) {
    // A null data set is ignored and the current one stays.
    if (data == nullptr) return;
    m_data = std::move(data);
    setWindowTitle(dataFormCaption(*m_data));
    // Inside another window, such as an MDI sub-window, the icon is taken from the top-level
    // window; a standalone window keeps its own.
    if (window() != this) setWindowIcon(window()->windowIcon());
    applyCaptions();

    const LoggerStatus* status = m_data->status().get();
    const bool withOperatingTime = status != nullptr && status->model.operatingTimeEnabled();
    // The operating-time view is created at most once. It is kept for later data sets even when
    // they do not enable it, and then simply stays hidden because no tab selects it.
    if (withOperatingTime && m_operatingTime == nullptr) {
        m_operatingTime = new OperatingTimeView(m_content);
        m_operatingTime->setObjectName(QStringLiteral("operatingTimeView"));
    }
    // Rebuilding the tabs selects the operating-time tab when there is one, and the graph
    // otherwise.
    buildTabs(withOperatingTime);
    applyStoredSize();

    // Each new data set starts with the panel shown at its full height.
    m_panelHeight = m_savedPanelHeight;
    m_toggle->setText(Texts::settingsShownShort());
    m_realFrame->setVisible(m_data->isRealTime());

    m_graphView->setDataSet(m_data.get());
    m_list->setDataSet(m_data.get());
    m_graphView->setDisplayChangeEnabled(m_data->initialDisplayChangeEnabled());
    m_saveButton->setEnabled(m_data->initialSaveEnabled());
    if (withOperatingTime) {
        m_operatingTime->setBaseData(*m_data);
        m_saveButton->setEnabled(true); // remarks and threshold are edited here
    }
    relayout();

    show();
    // In an MDI area the sub-window is shown, raised and made active; otherwise the window itself
    // is raised.
    if (QMdiSubWindow* sub = subWindow()) {
        sub->show();
        sub->raise();
        if (QMdiArea* area = sub->mdiArea()) area->setActiveSubWindow(sub);
    } else {
        raise();
    }
}

int DataWindow::dataSettingProgressRatio() const {
    return m_list->dataSettingProgressRatio();
}

void DataWindow::infoUpdate() {
    if (m_data == nullptr) return;
    // The panel's text is rebuilt from the data set and caption() on each call. relayout calls
    // this, so the panel follows both layout and language changes.
    m_panel->setInformation(DataInfoPanel::informationOf(*m_data, caption()));
}

void DataWindow::relayout() {
    const QWidget* frameWidget = frame();
    // A minimized frame is not laid out at its tiny size; the next resize lays it out again.
    if (frameWidget != nullptr && frameWidget->isMinimized()) return;

    DataWindowMetrics metrics;
    metrics.minimumWidth = twipsToPx(kMinimumWidthTwips, this);
    metrics.minimumHeight = twipsToPx(kMinimumHeightTwips, this, Qt::Vertical);
    metrics.scrollBar = twipsToPx(kScrollBarTwips, this);
    metrics.margin = twipsToPx(kMarginTwips, this);
    metrics.twoMargins = twipsToPx(2 * kMarginTwips, this);
    metrics.marginV = twipsToPx(kMarginTwips, this, Qt::Vertical);
    // The tab row of this style may be taller than the designed 350 twips.
    const int tabRow = m_tabBar->sizeHint().height();
    // The views start below the larger of the design top and the actual tab row plus half a
    // margin. At 96 DPI with a 30-pixel tab row, that is max(23, 30 + 3) = 33.
    metrics.viewTop =
        std::max(twipsToPx(kViewTopTwips, this, Qt::Vertical), tabRow + twipsToPx(kMarginTwips / 2, this));

    DataWindowPartSizes parts;
    parts.panelHeight = m_panelHeight;
    parts.saveFrame = m_saveFrame->size();
    parts.realTimeArea = m_realFrame->size();
    parts.toggle = m_toggle->size();
    // The part sizes are the widgets' current sizes, set from their size hints in applyCaptions,
    // so the layout follows captions in any language.
    const DataWindowGeometry g = computeDataFormLayout(metrics, size(), parts);

    m_viewport->setGeometry(g.viewport);
    m_content->resize(g.content);
    if (g.scrollBars) {
        m_horizontalScrollBar->setRange(0, g.hScrollMaximum);
        m_verticalScrollBar->setRange(0, g.vScrollMaximum);
        m_horizontalScrollBar->setSingleStep(g.hSingleStep);
        m_verticalScrollBar->setSingleStep(g.vSingleStep);
        m_horizontalScrollBar->setPageStep(g.hPageStep);
        m_verticalScrollBar->setPageStep(g.vPageStep);
        m_horizontalScrollBar->setGeometry(g.horizontalScrollBar);
        m_verticalScrollBar->setGeometry(g.verticalScrollBar);
        m_horizontalScrollBar->show();
        m_verticalScrollBar->show();
    } else {
        // The values are reset before the bars are hidden, so the content is not left offset once
        // they are gone.
        m_horizontalScrollBar->setValue(0);
        m_verticalScrollBar->setValue(0);
        m_horizontalScrollBar->hide();
        m_verticalScrollBar->hide();
    }
    // Also called directly, so the content is placed even when no value changed and valueChanged
    // did not fire.
    applyScrollPositions();

    m_panel->setGeometry(g.panel);
    // A collapsed panel, with height 0, is hidden rather than drawn with no height.
    m_panel->setVisible(m_panelHeight > 0);
    m_saveFrame->setGeometry(g.saveFrame);
    m_realFrame->move(g.realTimeArea.topLeft());

    m_tabBar->setGeometry(g.tabStrip.left(), g.tabStrip.top(), g.tabStrip.width(), tabRow);
    // The frame's top lies one pixel above the bottom of the tab row, so its border runs under the
    // tabs.
    m_tabFrame->setGeometry(g.tabStrip.adjusted(0, tabRow - 1, 0, 0));
    // All views share one rectangle. The visibility set in tabSelected decides which one is seen,
    // and a null operating-time view is skipped.
    for (int tab = kGraphTab; tab <= kOperatingTimeTab; ++tab) {
        if (QWidget* tabView = view(tab)) {
            tabView->setGeometry(g.view);
            tabView->raise();
        }
    }
    m_toggle->setGeometry(g.toggle);
    // Raised after the views, so the toggle is on top wherever their rectangles meet.
    m_toggle->raise();
    infoUpdate();
}

void DataWindow::setPrintButtonsEnabled(bool flag) {
    m_printAllowed = flag;
    updatePrintButtons();
}

void DataWindow::setRealTimeMode(bool running) {
    // While running, saving and printing are off and auto-scroll is switched on. When running
    // ends, auto-scroll is unchecked and the graph stops following the newest data.
    m_realFrame->realTimeButton()->setEnabled(running);
    m_realFrame->setEnabled(running);
    m_realFrame->setVisible(running);
    m_saveButton->setEnabled(!running);
    // Going through setPrintButtonsEnabled also sets m_printAllowed, which openPrintDialog checks
    // as well.
    setPrintButtonsEnabled(!running);
    m_realFrame->autoScrollSwitch()->setEnabled(running);
    m_realFrame->autoScrollSwitch()->setChecked(running);
    if (!running) m_graphView->followNewest(false);
    relayout();
}

bool DataWindow::autoScrollOn() const {
    return m_realFrame->autoScrollSwitch()->isChecked();
}

QPushButton* DataWindow::realTimeButton() const {
    return m_realFrame->realTimeButton();
}
QCheckBox* DataWindow::autoScrollSwitch() const {
    return m_realFrame->autoScrollSwitch();
}
QLabel* DataWindow::autoScrollLabel() const {
    return m_realFrame->autoScrollLabel();
}

// Maps a tab index to its view. It gives null for the operating-time tab before that view exists,
// and for any other index.
QWidget* DataWindow::view(int tab) const {
    switch (tab) {
    case kGraphTab:
        return m_graphView;
    case kListTab:
        return m_list;
    case kOperatingTimeTab:
        return m_operatingTime;
    default:
        return nullptr;
    }
}

void DataWindow::resizeEvent(QResizeEvent* event) {
    // relayout runs after the base handler, so the geometry uses the new size.
    QWidget::resizeEvent(event);
    relayout();
}

void DataWindow::applyCaptions() {
    m_saveFrame->setTitle(QString());
    m_saveButton->setText(Texts::saveCsv());
    m_printButton->setText(Texts::print());
    m_realFrame->applyCaptions();
    // Each part is resized to its size hint after its texts change, because relayout takes the
    // parts' sizes as they stand.
    m_realFrame->resize(m_realFrame->sizeHint());
    m_saveFrame->resize(m_saveFrame->sizeHint());
    m_toggle->resize(m_toggle->sizeHint());
}

void DataWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        if (m_data != nullptr) setWindowTitle(dataFormCaption(*m_data));
        applyCaptions();
        // The texts follow the tab order. The loop stops at the tab count, so a window without the
        // operating-time tab renames only two tabs.
        const QString tabTexts[] = {Texts::graph(), Texts::list(), Texts::operatingTable()};
        for (int tab = 0; tab < m_tabBar->count() && tab < std::ssize(tabTexts); ++tab)
            m_tabBar->setTabText(tab, tabTexts[tab]);
        // The toggle text follows whether the panel is collapsed, that is, whether its height is
        // 0.
        m_toggle->setText(m_panelHeight == 0 ? Texts::settingsHiddenShort() : Texts::settingsShownShort());
        infoUpdate();
        relayout();
    }
    QWidget::changeEvent(event);
}

void DataWindow::buildTabs(bool withOperatingTime) {
    {
        // Signals are blocked while the tabs are rebuilt, so currentChanged does not fire for each
        // removal and addition. tabSelected is called once afterwards for the final tab.
        const QSignalBlocker quiet(m_tabBar);
        while (m_tabBar->count() > 0)
            m_tabBar->removeTab(0);
        m_tabBar->addTab(Texts::graph());
        m_tabBar->addTab(Texts::list());
        if (withOperatingTime) m_tabBar->addTab(Texts::operatingTable());
        m_tabBar->setCurrentIndex(withOperatingTime ? kOperatingTimeTab : kGraphTab);
    }
    tabSelected(m_tabBar->currentIndex());
}

void DataWindow::tabSelected(int index) {
    for (int tab = kGraphTab; tab <= kOperatingTimeTab; ++tab) {
        if (QWidget* tabView = view(tab)) tabView->setVisible(tab == index);
    }
}

void DataWindow::togglePanel() {
    // The panel collapses when it is at full height and is restored otherwise. With a full height
    // of 100, it goes from 100 to 0, and from 0 back to 100.
    if (m_panelHeight == m_savedPanelHeight) {
        m_panelHeight = 0;
        m_toggle->setText(Texts::settingsHiddenShort());
    } else {
        m_panelHeight = m_savedPanelHeight;
        m_toggle->setText(Texts::settingsShownShort());
    }
    relayout();
    // Focus goes to the tab bar, since the toggle itself takes no focus.
    m_tabBar->setFocus();
}

void DataWindow::applyScrollPositions() {
    // The content moves opposite to the scroll values. A horizontal value of 40 puts its left edge
    // at -40 inside the viewport.
    m_content->move(-m_horizontalScrollBar->value(), -m_verticalScrollBar->value());
}

void DataWindow::updatePrintButtons() {
    m_printButton->setEnabled(m_printAllowed);
    m_graphView->setPrintButtonEnabled(m_printAllowed);
}

void DataWindow::printSelectedTab() {
    // The list tab, and any index other than graph and operating time, prints the list.
    switch (m_tabBar->currentIndex()) {
    case kGraphTab:
        openPrintDialog(PrintKind::Graph);
        break;
    case kOperatingTimeTab:
        openPrintDialog(PrintKind::OperatingTime);
        break;
    default:
        openPrintDialog(PrintKind::List);
        break;
    }
}

PrintDialog* DataWindow::printDialog() const {
    return m_printDialog;
}

void DataWindow::openPrintDialog(PrintKind kind) {
    // printRequested is emitted for every request, even when printing then does not go ahead.
    emit printRequested(kind);
    if (m_data == nullptr || !m_printAllowed) return;
    // Only one print dialog exists at a time. An open one is brought forward, and the newly asked
    // kind is ignored.
    if (m_printDialog != nullptr) {
        m_printDialog->raise();
        m_printDialog->activateWindow();
        return;
    }
    std::shared_ptr<const OperatingTime> operatingTime;
    if (m_operatingTime != nullptr) operatingTime = m_operatingTime->operatingTime();
    // Without operating-time data, an operating-time request falls back to printing the list.
    if (kind == PrintKind::OperatingTime && operatingTime == nullptr) kind = PrintKind::List;

    switch (kind) {
    case PrintKind::Graph: {
        // Channel 1 as the graph shows it, drawn afresh at the printed size.
        QPointer<GraphView> graph = m_graphView;
        m_printDialog = PrintDialog::forGraph(
            *m_data, caption(),
            [graph](QImage& image) {
                if (graph != nullptr) graph->graphDraw(1, image);
            },
            this);
        // Saving the graph as an image instead: the graph's own dialog, over this one.
        connect(m_printDialog, &PrintDialog::saveGraphImageRequested, m_graphView,
                &GraphView::saveGraphImage);
        break;
    }
    case PrintKind::OperatingTime:
        m_printDialog = PrintDialog::forOperatingTime(*m_data, caption(), operatingTime, this);
        break;
    case PrintKind::List:
        m_printDialog = PrintDialog::forList(*m_data, caption(), this);
        break;
    }
    // open() shows the dialog window-modal and returns at once, instead of running its own event
    // loop like exec().
    m_printDialog->open();
}

} // namespace talix
