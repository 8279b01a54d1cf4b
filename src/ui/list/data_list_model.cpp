/*
 * Serves the list's rows straight from a DataSet, mapping each 0-based row to a 1-based point,
 * optionally through the time order m_byTime. setDataSet resets the model and builds m_byTime only
 * when the stored times are out of order. pointOfRow and rowOfPoint translate between rows and
 * points, and mirror the rows for the descending order. When the data set reports added points,
 * takeAddedRows appends them in blocks while the times keep rising, and from the first earlier
 * time on inserts each point by itself through insertPoint. When m_byTime is not empty it holds
 * exactly m_rows entries, sorted by time key and then by point.
 */
#include "ui/list/data_list_model.h"

#include "core/format.h"
#include "core/texts.h"
#include "data/data_set.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace talix {
namespace {

constexpr double kSecondsPerDay = 86400.0;
// 1e12 days times 86400 is 8.64e16 seconds, well inside the signed 64-bit range of about 9.2e18.
constexpr double kKeyLimitDays = 1e12; // keeps the key inside 64 bits

// The time text at whole seconds is what the list sorts by.
std::int64_t keyOfTime(double dayNumber) {
    // A NaN time sorts as day 0. For example, day 1.5 gives 129600 seconds, and llround rounds
    // halves away from zero.
    const double days = std::clamp(std::isnan(dayNumber) ? 0.0 : dayNumber, -kKeyLimitDays, kKeyLimitDays);
    return std::llround(days * kSecondsPerDay);
}

} // namespace

DataListModel::DataListModel(QObject* parent) : QAbstractTableModel(parent) {}

void DataListModel::setDataSet(const DataSet* data) {
    beginResetModel();
    // Dropping the links to the previous data set keeps its later signals from reaching this
    // model.
    if (m_dataAdded) disconnect(m_dataAdded);
    if (m_dataDestroyed) disconnect(m_dataDestroyed);
    m_data = data;
    m_order = Qt::AscendingOrder;
    m_datePattern = Texts::dateTimePattern();
    m_numberPattern = Texts::twoDecimalPattern();
    m_rows = data != nullptr ? data->size() : 0;
    // The columns are number, date, one per channel, then remarks. For example, 3 channels give 2
    // + 3 + 1 = 6 columns, with remarks at column 5.
    m_columns = data != nullptr ? kFirstChannelColumn + data->channelCount() + 1 : 0;
    // This must come after m_data and m_rows are set, since it reads both.
    buildTimeOrder();
    if (data != nullptr) {
        m_dataAdded = connect(data, &DataSet::dataAdded, this, &DataListModel::takeAddedRows);
        // A data set destroyed while shown empties the list through the same reset path.
        m_dataDestroyed = connect(data, &QObject::destroyed, this, [this] { setDataSet(nullptr); });
    }
    endResetModel();
}

void DataListModel::refreshTexts() {
    if (m_columns == 0) return;
    emit headerDataChanged(Qt::Horizontal, 0, m_columns - 1);
    // Only the remarks column's cells are announced again, beside every heading.
    if (m_rows > 0)
        emit dataChanged(index(0, remarksColumn()), index(m_rows - 1, remarksColumn()), {Qt::DisplayRole});
}

void DataListModel::setSortMarks(const QIcon& ascending, const QIcon& descending) {
    m_marks[0] = ascending;
    m_marks[1] = descending;
    emit headerDataChanged(Qt::Horizontal, kNumberColumn, kNumberColumn);
}

void DataListModel::setOrder(Qt::SortOrder order) {
    // Asking for the same order changes no layout.
    if (order == m_order) return;
    // Reversing keeps every selected or current row on its point.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // This is read after layoutAboutToBeChanged, the order that Qt's layout-change protocol uses.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after.push_back(createIndex(m_rows - 1 - index.row(), index.column()));
    // The order is set before layoutChanged, so views read the rows back in the new order.
    m_order = order;
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    emit headerDataChanged(Qt::Horizontal, kNumberColumn, kNumberColumn);
}

void DataListModel::reverseOrder() {
    setOrder(m_order == Qt::DescendingOrder ? Qt::AscendingOrder : Qt::DescendingOrder);
}

int DataListModel::pointOfRow(int row) const {
    // For example, with 5 rows in descending order, row 0 is ascending row 4. That row is looked
    // up in m_byTime when it exists, and 1 is added for the 1-based point.
    const int ascending = m_order == Qt::AscendingOrder ? row : m_rows - 1 - row;
    return (m_byTime.empty() ? ascending : m_byTime[static_cast<std::size_t>(ascending)]) + 1;
}

int DataListModel::rowOfPoint(int point) const {
    // Points not yet taken in as rows (above m_rows) have no row.
    if (point < 1 || point > m_rows) return -1;
    int ascending = point - 1;
    if (!m_byTime.empty()) {
        // Points of the same time keep their own order (a stable sort, later
        // points placed after): the order is by time, then by point.
        const std::pair wanted(sortKey(point), point - 1);
        // m_byTime is sorted by the pair (key, 0-based point), so a binary search on that pair
        // finds the point.
        const auto at = std::lower_bound(m_byTime.begin(), m_byTime.end(), wanted, [this](int other, auto w) {
            return std::pair(sortKey(other + 1), other) < w;
        });
        // If the search lands on another point, this one is missing from the order.
        if (at == m_byTime.end() || *at != point - 1) return -1;
        ascending = static_cast<int>(at - m_byTime.begin());
    }
    return m_order == Qt::AscendingOrder ? ascending : m_rows - 1 - ascending;
}

int DataListModel::dataSettingProgressRatio() const {
    if (m_data == nullptr) return 0;
    const int points = m_data->size();
    if (points < 1) return 100;
    // The 64-bit product avoids int overflow. m_rows can trail the data set's size until
    // takeAddedRows runs; for example, 250 rows of 1000 points give 25.
    return static_cast<int>(std::min<std::int64_t>(100, std::int64_t{100} * m_rows / points));
}

int DataListModel::remarksColumn() const {
    return m_columns - 1;
}

int DataListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int DataListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant DataListModel::data(const QModelIndex& index, int role) const {
    // Rows past m_rows, which are points not yet taken in, stay empty.
    if (role != Qt::DisplayRole || m_data == nullptr || !index.isValid() || index.row() >= m_rows) return {};
    const int point = pointOfRow(index.row());
    const int column = index.column();
    if (column == kNumberColumn) return QString::number(point);
    if (column == kDateColumn) return formatDate(m_data->times.value(point), m_datePattern);
    if (column == remarksColumn()) return m_data->reference(point);
    // Column 2 shows channel 1, column 3 shows channel 2, and so on.
    const int channel = column - kFirstChannelColumn + 1;
    if (channel < 1 || channel > m_data->channelCount()) return {};
    return shownNumberText(m_data->channel(channel).convertedValue(point), m_numberPattern);
}

QVariant DataListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || m_data == nullptr || section < 0 || section >= m_columns) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DecorationRole && section == kNumberColumn) {
        // The sort picture sits only on the number column.
        return m_marks[m_order == Qt::AscendingOrder ? 0 : 1];
    }
    if (role != Qt::DisplayRole) return {};
    if (section == kNumberColumn) return Texts::numberName();
    if (section == kDateColumn) return Texts::dateTimeName();
    if (section == remarksColumn()) return Texts::remarksName();
    return m_data->channel(section - kFirstChannelColumn + 1).kind.title();
}

std::int64_t DataListModel::sortKey(int point) const {
    return keyOfTime(m_data->times.value(point));
}

void DataListModel::buildTimeOrder() {
    m_byTime.clear();
    // Freeing the capacity matters because memoryBytes reports it.
    m_byTime.shrink_to_fit();
    // Fewer than two rows are always in time order.
    if (m_data == nullptr || m_rows < 2) return;
    std::vector<std::int64_t> keys;
    bool inOrder = true;
    // Starting from point 1's key makes the first comparison equal, so it passes.
    std::int64_t previous = keyOfTime(m_data->times.value(1));
    m_data->times.series().forEachRun(0, static_cast<std::size_t>(m_rows),
                                      [&](const double* values, std::size_t, std::size_t count) {
                                          // Once a step back is found, the later runs are skipped.
                                          for (std::size_t i = 0; i < count && inOrder; ++i) {
                                              const std::int64_t key = keyOfTime(values[i]);
                                              inOrder = key >= previous;
                                              previous = key;
                                          }
                                      });
    // Data already in time order keeps m_byTime empty and uses no extra memory.
    if (inOrder) return;
    keys.reserve(static_cast<std::size_t>(m_rows));
    // The keys are computed once, so the sort compares stored values instead of recomputing a key
    // per comparison.
    for (int point = 1; point <= m_rows; ++point)
        keys.push_back(sortKey(point));
    m_byTime.resize(static_cast<std::size_t>(m_rows));
    std::iota(m_byTime.begin(), m_byTime.end(), 0);
    // The stable sort keeps point order among equal keys, which is the tie rule that rowOfPoint
    // and insertPoint rely on.
    std::stable_sort(m_byTime.begin(), m_byTime.end(), [&keys](int a, int b) {
        return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
    });
}

void DataListModel::takeAddedRows() {
    if (m_data == nullptr) return;
    const int size = m_data->size();
    // This is the first point not yet shown as a row.
    int first = m_rows + 1;
    while (first <= size) {
        if (m_byTime.empty()) {
            // Points later than the last one: one block of new rows at the end
            // (ascending) or at the top (descending).
            int last = first;
            // last == 1 admits the very first point when the list was empty; the run stops at the
            // first key lower than the one before it.
            while (last <= size && (last == 1 || sortKey(last) >= sortKey(last - 1)))
                ++last;
            const int count = last - first;
            if (count > 0) {
                if (m_order == Qt::AscendingOrder) {
                    beginInsertRows({}, m_rows, m_rows + count - 1);
                } else {
                    // In descending order the newest points are the top rows.
                    beginInsertRows({}, 0, count - 1);
                }
                m_rows += count;
                endInsertRows();
                first = last;
                continue;
            }
            // An earlier time than the last point: from now on keep an order.
            m_byTime.resize(static_cast<std::size_t>(m_rows));
            std::iota(m_byTime.begin(), m_byTime.end(), 0);
        }
        insertPoint(first);
        ++first;
    }
}

void DataListModel::insertPoint(int point) {
    const std::int64_t key = sortKey(point);
    // upper_bound places the point after every equal key; being the highest point so far, it keeps
    // the (key, point) order.
    const auto at = std::upper_bound(m_byTime.begin(), m_byTime.end(), key,
                                     [this](std::int64_t k, int other) { return k < sortKey(other + 1); });
    const int ascending = static_cast<int>(at - m_byTime.begin());
    // m_rows still counts the rows before this insert. For example, with 5 rows, ascending 2
    // becomes descending row 3, which is 6 - 1 - 2 once the row is in.
    const int row = m_order == Qt::AscendingOrder ? ascending : m_rows - ascending;
    beginInsertRows({}, row, row);
    m_byTime.insert(at, point - 1);
    ++m_rows;
    endInsertRows();
}

} // namespace talix
