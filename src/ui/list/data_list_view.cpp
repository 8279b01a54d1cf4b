#include "ui/list/data_list_view.h"

#include "data/data_set.h"
#include "ui/common/twips.h"
#include "ui/list/data_list_model.h"
#include "ui/list/data_list_page.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace talix {
namespace {

constexpr double kNumberWidthTwips = 1000.0;
constexpr double kDateWidthTwips = 2000.0;
constexpr double kChannelWidthTwips = 1000.0;
constexpr double kRemarksWidthTwips = 2000.0;

// The sort marks of the number heading: a small grey triangle, point up for
// ascending order, point down for descending.
QIcon sortMark(Qt::SortOrder order) {
    QPixmap picture(12, 12);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(96, 96, 96));
    const QPolygonF up{{6.0, 2.0}, {11.0, 10.0}, {1.0, 10.0}};
    const QPolygonF down{{1.0, 2.0}, {11.0, 2.0}, {6.0, 10.0}};
    painter.drawPolygon(order == Qt::AscendingOrder ? up : down);
    return QIcon(picture);
}

} // namespace

DataListView::DataListView(QWidget* parent)
    : QWidget(parent), m_model(new DataListModel(this)), m_page(new DataListPage(m_model, this)),
      m_view(new QTableView), m_scroll(new QScrollBar(Qt::Vertical)) {
    m_view->setObjectName(QStringLiteral("dataListView"));
    m_model->setSortMarks(sortMark(Qt::AscendingOrder), sortMark(Qt::DescendingOrder));
    m_view->setModel(m_page);
    // The page fits the view: the list's scroll bar moves it, not the view's.
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setAutoScroll(false);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setShowGrid(true);
    m_view->setWordWrap(false);
    m_view->setCornerButtonEnabled(false);
    // The selection stays visible when the list loses the focus.
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    m_view->setPalette(palette);
    // Fixed row heights: a million rows cost nothing until they are painted.
    QHeaderView* rows = m_view->verticalHeader();
    rows->setVisible(false);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(m_view->fontMetrics().height() + 4);
    QHeaderView* headings = m_view->horizontalHeader();
    headings->setSectionsClickable(true);
    headings->setHighlightSections(false);
    headings->setSortIndicatorShown(false);
    headings->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    headings->setStretchLastSection(false);
    connect(headings, &QHeaderView::sectionClicked, this, &DataListView::headingClicked);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DataListView::takeSelection);
    connect(m_page, &DataListPage::rowsChanged, this, &DataListView::updateWindow);
    connect(m_scroll, &QScrollBar::valueChanged, this, &DataListView::showFrom);
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);

    // The table and its scroll bar in one frame, as a scrolled table is.
    auto* frame = new QFrame;
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* inFrame = new QHBoxLayout(frame);
    inFrame->setContentsMargins(0, 0, 0, 0);
    inFrame->setSpacing(0);
    inFrame->addWidget(m_view);
    inFrame->addWidget(m_scroll);
    m_scroll->hide();
    auto* layout = new QVBoxLayout(this); // the list fills the control
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);
}

DataListView::~DataListView() {
    // The view goes after the models it reads: it lets go of them first.
    m_view->removeEventFilter(this);
    m_view->viewport()->removeEventFilter(this);
    m_view->setModel(nullptr);
}

int DataListView::rowsInSight() const {
    return std::max(1, m_view->viewport()->height() / m_view->verticalHeader()->defaultSectionSize());
}

void DataListView::updateWindow() {
    const int rows = m_model->rowCount();
    const int sight = rowsInSight();
    {
        const QSignalBlocker quiet(m_scroll);
        m_scroll->setRange(0, std::max(0, rows - sight));
        m_scroll->setPageStep(sight);
        m_scroll->setSingleStep(1);
    }
    m_scroll->setVisible(rows > sight);
    showFrom(m_scroll->value());
}

void DataListView::showFrom(int first) {
    m_page->setWindow(first, rowsInSight());
    showSelection();
}

void DataListView::showSelection() {
    QItemSelectionModel* selection = m_view->selectionModel();
    const int row = m_model->rowOfPoint(m_selectedPoint) - m_page->first();
    m_selecting = true;
    if (m_selectedPoint > 0 && row >= 0 && row < m_page->rowCount()) {
        selection->setCurrentIndex(m_page->index(row, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
        selection->clear();
    }
    m_selecting = false;
}

void DataListView::takeSelection() {
    if (m_selecting) return;
    const QModelIndexList rows = m_view->selectionModel()->selectedRows();
    m_selectedPoint = rows.isEmpty() ? 0 : m_model->pointOfRow(m_page->listRow(rows.first().row()));
}

bool DataListView::moveSelection(int key) {
    const int rows = m_model->rowCount();
    if (rows == 0) return false;
    const int sight = rowsInSight();
    const int selected = m_model->rowOfPoint(m_selectedPoint);
    // Without a selection the keys start from the first row in sight.
    const int from = selected >= 0 ? selected : m_page->first();
    const int step = selected >= 0 ? 1 : 0;
    int target = 0;
    switch (key) {
    case Qt::Key_Up:
        target = from - step;
        break;
    case Qt::Key_Down:
        target = from + step;
        break;
    case Qt::Key_PageUp:
        target = from - sight;
        break;
    case Qt::Key_PageDown:
        target = from + sight;
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = rows - 1;
        break;
    default:
        return false;
    }
    target = std::clamp(target, 0, rows - 1);
    m_selectedPoint = m_model->pointOfRow(target);
    int first = m_page->first();
    if (target < first) first = target;
    if (target >= first + sight) first = target - sight + 1;
    if (first != m_scroll->value())
        m_scroll->setValue(first); // shows the page and the selection
    else
        showSelection();
    return true;
}

bool DataListView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view && event->type() == QEvent::KeyPress)
        return moveSelection(static_cast<QKeyEvent*>(event)->key());
    if (watched == m_view->viewport()) {
        if (event->type() == QEvent::Resize) updateWindow();
        if (event->type() == QEvent::Wheel) {
            // Up and down move the page; sideways is the view's.
            const QPoint delta = static_cast<QWheelEvent*>(event)->angleDelta();
            if (std::abs(delta.y()) >= std::abs(delta.x()))
                return QCoreApplication::sendEvent(m_scroll, event);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DataListView::setDataSet(const DataSet* data) {
    m_pending = data;
    m_hasPending = true;
    if (isVisible() || data == nullptr) applyDataSet();
}

void DataListView::applyDataSet() {
    if (!m_hasPending) return;
    m_hasPending = false;
    // Another data set starts at its top with nothing selected.
    m_selectedPoint = 0;
    {
        const QSignalBlocker quiet(m_scroll);
        m_scroll->setValue(0);
    }
    m_model->setDataSet(m_pending.data());
    m_pending = nullptr;
    applyColumnWidths();
}

QTableView* DataListView::dataListView() {
    applyDataSet();
    return m_view;
}

DataListModel* DataListView::model() {
    applyDataSet();
    return m_model;
}

int DataListView::dataSettingProgressRatio() const {
    // A data set waiting to be shown is filled at once when it is.
    if (m_hasPending) return m_pending ? 100 : 0;
    return m_model->dataSettingProgressRatio();
}

void DataListView::showEvent(QShowEvent* event) {
    applyDataSet();
    QWidget::showEvent(event);
}

void DataListView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        m_model->refreshTexts();
        applyColumnWidths();
    }
    QWidget::changeEvent(event);
}

void DataListView::headingClicked(int section) {
    if (section == DataListModel::kNumberColumn) m_model->reverseOrder();
}

int DataListView::timeTextWidth() const {
    constexpr int kCellPadding = 12; // the text margins of a cell and the grid line
    return m_view->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00 00:00:00")) + kCellPadding;
}

void DataListView::applyColumnWidths() {
    const auto pixels = [this](double twips) { return twipsToPx(twips, this); };
    const int columns = m_model->columnCount();
    for (int column = 0; column < columns; ++column) {
        double twips = kChannelWidthTwips;
        if (column == DataListModel::kNumberColumn) twips = kNumberWidthTwips;
        if (column == DataListModel::kDateColumn) twips = kDateWidthTwips;
        if (column == m_model->remarksColumn()) twips = kRemarksWidthTwips;
        int width = pixels(twips);
        // The time must not be cut short where the font is wider than designed.
        if (column == DataListModel::kDateColumn) width = std::max(width, timeTextWidth());
        // Nor a heading (the English ones are longer than the designed widths).
        constexpr int kHeadingPadding = 16; // the heading's margins and the sort mark's gap
        const QString heading = m_model->headerData(column, Qt::Horizontal).toString();
        width = std::max(width, m_view->horizontalHeader()->fontMetrics().horizontalAdvance(heading) +
                                    kHeadingPadding);
        m_view->setColumnWidth(column, width);
    }
}

} // namespace talix
