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

} // namespace

DataWindow::DataWindow(QWidget* parent)
    : QWidget(parent), m_windowPicture(new QWidget(this)), m_basePicture(new QWidget(m_windowPicture)),
      m_hScroll(new QScrollBar(Qt::Horizontal, this)), m_vScroll(new QScrollBar(Qt::Vertical, this)),
      m_panel(new DataInfoPanel(m_basePicture)), m_saveFrame(new QGroupBox(m_panel)),
      m_printButton(new QPushButton(m_saveFrame)), m_saveButton(new QPushButton(m_saveFrame)),
      m_realFrame(new RealTimeFrame(m_panel)), m_realTimer(new QTimer(this)),
      m_tabBar(new QTabBar(m_basePicture)), m_tabFrame(new QFrame(m_basePicture)),
      m_toggle(new QPushButton(m_basePicture)), m_graphView(new GraphView(m_basePicture)),
      m_list(new DataListView(m_basePicture)), m_operatingTime(nullptr) {
    m_windowPicture->setObjectName(QStringLiteral("windowPicture"));
    m_basePicture->setObjectName(QStringLiteral("basePicture"));
    m_hScroll->setObjectName(QStringLiteral("hScroll"));
    m_vScroll->setObjectName(QStringLiteral("vScroll"));
    m_saveFrame->setObjectName(QStringLiteral("saveFrame"));
    m_printButton->setObjectName(QStringLiteral("printButton"));
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_tabBar->setObjectName(QStringLiteral("tabBar"));
    m_toggle->setObjectName(QStringLiteral("panelToggleButton"));
    m_graphView->setObjectName(QStringLiteral("graphView"));
    m_list->setObjectName(QStringLiteral("listView"));

    for (QScrollBar* bar : {m_hScroll, m_vScroll}) {
        bar->setFocusPolicy(Qt::NoFocus);
        bar->setRange(0, 0);
        bar->hide();
        // Dragging moves the content at once, not only on release.
        connect(bar, &QScrollBar::valueChanged, this, &DataWindow::applyScrollPositions);
    }

    auto* buttons = new QHBoxLayout(m_saveFrame);
    for (QPushButton* button : {m_printButton, m_saveButton}) {
        button->setMinimumSize(twipsToPx(kButtonWidthTwips, this),
                               twipsToPx(kButtonHeightTwips, this, Qt::Vertical));
        buttons->addWidget(button);
    }
    connect(m_saveButton, &QPushButton::clicked, this, [this] { fileSaveCommandClick(); });
    connect(m_printButton, &QPushButton::clicked, this, &DataWindow::printOutCommandClick);
    connect(m_graphView, &GraphView::printClick, this, &DataWindow::printOutCommandClick);

    m_realFrame->hide();
    m_realTimer->setInterval(0); // the real-time measurement runs it

    m_tabFrame->setFrameShape(QFrame::StyledPanel);
    m_tabBar->setDrawBase(false);
    m_tabBar->setExpanding(false);
    connect(m_tabBar, &QTabBar::currentChanged, this, &DataWindow::tabSelected);

    QFont small = m_toggle->font();
    small.setPointSize(kToggleFontPoints);
    m_toggle->setFont(small);
    m_toggle->setFocusPolicy(Qt::NoFocus);
    connect(m_toggle, &QPushButton::clicked, this, &DataWindow::togglePanel);

    applyCaptions();
    buildTabs(false);
    m_savedPanelHeight = twipsToPx(kPanelHeightTwips, this, Qt::Vertical);
    m_panelHeight = m_savedPanelHeight;
    m_toggle->setText(Texts::settingsShownShort());
    updatePrintButtons();
    resize(twipsToPx(kMinimumWidthTwips, this), twipsToPx(kMinimumHeightTwips, this, Qt::Vertical));
}

// The views read the data set until they go: they are destroyed before it.
DataWindow::~DataWindow() {
    delete m_printDialog;
    delete m_windowPicture;
}

void DataWindow::allDataSet(std::unique_ptr<DataSet> data) {
    if (data == nullptr) return;
    m_data = std::move(data);
    setWindowTitle(dataFormCaption(*m_data));
    if (window() != this) setWindowIcon(window()->windowIcon());
    applyCaptions();

    const LoggerStatus* status = m_data->status().get();
    const bool withOperatingTime = status != nullptr && status->model.operatingTimeEnabled();
    if (withOperatingTime && m_operatingTime == nullptr) {
        m_operatingTime = new OperatingTimeView(m_basePicture);
        m_operatingTime->setObjectName(QStringLiteral("operatingTimeView"));
    }
    buildTabs(withOperatingTime);
    applyStoredSize();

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
    m_panel->setInformation(DataInfoPanel::informationOf(*m_data, caption()));
}

void DataWindow::relayout() {
    const QWidget* frameWidget = frame();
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
    metrics.viewTop =
        std::max(twipsToPx(kViewTopTwips, this, Qt::Vertical), tabRow + twipsToPx(kMarginTwips / 2, this));

    DataWindowPartSizes parts;
    parts.panelHeight = m_panelHeight;
    parts.saveFrame = m_saveFrame->size();
    parts.realFrame = m_realFrame->size();
    parts.toggle = m_toggle->size();
    const DataWindowGeometry g = computeDataFormLayout(metrics, size(), parts);

    m_windowPicture->setGeometry(g.windowPicture);
    m_basePicture->resize(g.basePicture);
    if (g.scrollBars) {
        m_hScroll->setRange(0, g.hScrollMaximum);
        m_vScroll->setRange(0, g.vScrollMaximum);
        m_hScroll->setSingleStep(g.hSingleStep);
        m_vScroll->setSingleStep(g.vSingleStep);
        m_hScroll->setPageStep(g.hPageStep);
        m_vScroll->setPageStep(g.vPageStep);
        m_hScroll->setGeometry(g.hScroll);
        m_vScroll->setGeometry(g.vScroll);
        m_hScroll->show();
        m_vScroll->show();
    } else {
        m_hScroll->setValue(0);
        m_vScroll->setValue(0);
        m_hScroll->hide();
        m_vScroll->hide();
    }
    applyScrollPositions();

    m_panel->setGeometry(g.panel);
    m_panel->setVisible(m_panelHeight > 0);
    m_saveFrame->setGeometry(g.saveFrame);
    m_realFrame->move(g.realFrame.topLeft());

    m_tabBar->setGeometry(g.tabStrip.left(), g.tabStrip.top(), g.tabStrip.width(), tabRow);
    m_tabFrame->setGeometry(g.tabStrip.adjusted(0, tabRow - 1, 0, 0));
    for (int tab = kGraphTab; tab <= kOperatingTimeTab; ++tab) {
        if (QWidget* tabView = view(tab)) {
            tabView->setGeometry(g.view);
            tabView->raise();
        }
    }
    m_toggle->setGeometry(g.toggle);
    m_toggle->raise();
    infoUpdate();
}

void DataWindow::graphPrintOutCommandEnabled(bool flag) {
    m_printAllowed = flag;
    updatePrintButtons();
}

QPushButton* DataWindow::realCommand() const {
    return m_realFrame->realCommand();
}
QCheckBox* DataWindow::realAutoCheck() const {
    return m_realFrame->realAutoCheck();
}
QLabel* DataWindow::realAutoLabel() const {
    return m_realFrame->realAutoLabel();
}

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
    QWidget::resizeEvent(event);
    relayout();
}

void DataWindow::applyCaptions() {
    m_saveFrame->setTitle(QString());
    m_saveButton->setText(Texts::saveCsv());
    m_printButton->setText(Texts::print());
    m_realFrame->applyCaptions();
    m_realFrame->resize(m_realFrame->sizeHint());
    m_saveFrame->resize(m_saveFrame->sizeHint());
    m_toggle->resize(m_toggle->sizeHint());
}

void DataWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        if (m_data != nullptr) setWindowTitle(dataFormCaption(*m_data));
        applyCaptions();
        const QString tabTexts[] = {Texts::graph(), Texts::list(), Texts::operatingTable()};
        for (int tab = 0; tab < m_tabBar->count() && tab < std::ssize(tabTexts); ++tab)
            m_tabBar->setTabText(tab, tabTexts[tab]);
        m_toggle->setText(m_panelHeight == 0 ? Texts::settingsHiddenShort() : Texts::settingsShownShort());
        infoUpdate();
        relayout();
    }
    QWidget::changeEvent(event);
}

void DataWindow::buildTabs(bool withOperatingTime) {
    {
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
    if (m_panelHeight == m_savedPanelHeight) {
        m_panelHeight = 0;
        m_toggle->setText(Texts::settingsHiddenShort());
    } else {
        m_panelHeight = m_savedPanelHeight;
        m_toggle->setText(Texts::settingsShownShort());
    }
    relayout();
    m_tabBar->setFocus();
}

void DataWindow::applyScrollPositions() {
    m_basePicture->move(-m_hScroll->value(), -m_vScroll->value());
}

void DataWindow::updatePrintButtons() {
    m_printButton->setEnabled(m_printAllowed);
    m_graphView->setGraphPrintOutCommandEnabled(m_printAllowed);
}

void DataWindow::printOutCommandClick() {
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
    emit printRequested(kind);
    if (m_data == nullptr || !m_printAllowed) return;
    if (m_printDialog != nullptr) {
        m_printDialog->raise();
        m_printDialog->activateWindow();
        return;
    }
    std::shared_ptr<const OperatingTime> operatingTime;
    if (m_operatingTime != nullptr) operatingTime = m_operatingTime->operatingTime();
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
    m_printDialog->open();
}

} // namespace talix
