#include "ui/list/data_list_view.h"

#include "data/data_set.h"
#include "ui/common/twips.h"
#include "ui/list/data_list_model.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QTableView>
#include <QVBoxLayout>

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
    : QWidget(parent), m_model(new DataListModel(this)), m_view(new QTableView(this)) {
    m_view->setObjectName(QStringLiteral("dataListView"));
    m_model->setSortMarks(sortMark(Qt::AscendingOrder), sortMark(Qt::DescendingOrder));
    m_view->setModel(m_model);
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

    auto* layout = new QVBoxLayout(this); // the list fills the control
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

void DataListView::setDataSet(const DataSet* data) {
    m_pending = data;
    m_hasPending = true;
    if (isVisible() || data == nullptr) applyDataSet();
}

void DataListView::applyDataSet() {
    if (!m_hasPending) return;
    m_hasPending = false;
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
