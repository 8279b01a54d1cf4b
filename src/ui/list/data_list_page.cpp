/*
 * Shows a window onto a DataListModel's rows as a table model of its own: up to m_count rows
 * starting at list row m_first, with each page row mapped to list row m_first + row. Inserted,
 * removed or reordered list rows only raise rowsChanged, so the owner can call setWindow again.
 * m_shown changes only there or on a reset, through row inserts or removals at the page's end.
 * Cell and header changes of the list are passed on, with cell ranges shifted to page rows and
 * clipped to those shown.
 */
#include "ui/list/data_list_page.h"

#include "ui/list/data_list_model.h"

#include <algorithm>

namespace talix {

DataListPage::DataListPage(DataListModel* rows, QObject* parent) : QAbstractTableModel(parent), m_rows(rows) {
    // A new data set (other columns) starts the page anew at the top.
    connect(rows, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
    connect(rows, &QAbstractItemModel::modelReset, this, [this] {
        // The page goes back to the top, while the window size m_count stays.
        m_first = 0;
        m_shown = shownRows();
        endResetModel();
        emit rowsChanged();
    });
    connect(rows, &QAbstractItemModel::layoutChanged, this, &DataListPage::rowsChanged);
    connect(rows, &QAbstractItemModel::rowsInserted, this, &DataListPage::rowsChanged);
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &DataListPage::rowsChanged);
    connect(rows, &QAbstractItemModel::dataChanged, this, &DataListPage::listDataChanged);
    connect(rows, &QAbstractItemModel::headerDataChanged, this, &QAbstractItemModel::headerDataChanged);
}

int DataListPage::shownRows() const {
    // For example, 1000 rows with first 990 and count 30 show 10; a first past the end shows none.
    return std::clamp(m_rows->rowCount() - m_first, 0, m_count);
}

void DataListPage::setShownRows(int rows) {
    // Only the page's end grows or shrinks, so rows already in view keep their places.
    if (rows > m_shown) {
        beginInsertRows({}, m_shown, rows - 1);
        m_shown = rows;
        endInsertRows();
    } else if (rows < m_shown) {
        beginRemoveRows({}, rows, m_shown - 1);
        m_shown = rows;
        endRemoveRows();
    }
}

void DataListPage::setWindow(int first, int count) {
    m_first = std::max(first, 0);
    m_count = std::max(count, 0);
    // The rows keep their places in the view (and the columns their widths):
    // only what they show changes.
    setShownRows(shownRows());
    // Every shown cell is announced again, since each page row may now show another list row.
    if (m_shown > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(m_shown - 1, columnCount() - 1));
}

void DataListPage::listDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                   const QList<int>& roles) {
    // List rows shift up by m_first and are clipped. For example, with m_first 100 and 30 rows
    // shown, list rows 90 to 110 become page rows 0 to 10.
    const int top = std::max(topLeft.row() - m_first, 0);
    const int bottom = std::min(bottomRight.row() - m_first, m_shown - 1);
    if (top <= bottom)
        emit dataChanged(index(top, topLeft.column()), index(bottom, bottomRight.column()), roles);
}

int DataListPage::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_shown;
}

int DataListPage::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows->columnCount();
}

QVariant DataListPage::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_shown) return {};
    return m_rows->data(m_rows->index(m_first + index.row(), index.column()), role);
}

QVariant DataListPage::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) return m_rows->headerData(section, orientation, role);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace talix
