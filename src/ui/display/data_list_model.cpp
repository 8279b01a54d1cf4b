/*
 * The model reads every cell from the data set when the view asks for it. PointOfRow turns a row
 * into a 1-based point by applying the sort order and, only when the points are out of time order,
 * the byTime_ permutation. SetData resets everything and rebuilds that permutation. DataAdded
 * appends rows as one block while new points keep time order, or places them one by one by binary
 * insertion into byTime_ once a point comes early. SetOrder reverses the rows without touching
 * byTime_ and remaps persistent indexes so selections stay on their points.
 */
#include "ui/display/data_list_model.h"

#include "core/format.h"
#include "core/lang_japanese.h"
#include "data/all_data.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace talix {
namespace {

constexpr double kSecondsPerDay = 86400.0;
// With this limit the key is at most 1e12 × 86400 = 8.64e16 seconds, well below the int64 maximum
// of about 9.22e18, so llround cannot overflow.
constexpr double kKeyLimitDays = 1e12; // keeps the key inside 64 bits

// The time text at whole seconds is what the list sorts by.
std::int64_t KeyOfTime(double dayNumber) {
    // A NaN time counts as day 0, which keeps the comparisons consistent. Example: 1.5 days gives
    // 1.5 × 86400 = 129600, and 1.50001 days (129600.864 s) rounds to 129601.
    const double days = std::clamp(std::isnan(dayNumber) ? 0.0 : dayNumber, -kKeyLimitDays, kKeyLimitDays);
    return std::llround(days * kSecondsPerDay);
}

} // namespace

DataListModel::DataListModel(QObject* parent) : QAbstractTableModel(parent) {}

void DataListModel::SetData(const Class_AllData* data) {
    // The old connections are dropped inside the reset, so a DataAdded from the previous data set
    // cannot reach the model after data_ has changed.
    beginResetModel();
    if (dataAdded_) disconnect(dataAdded_);
    if (dataDestroyed_) disconnect(dataDestroyed_);
    data_ = data;
    order_ = Qt::AscendingOrder;
    datePattern_ = Lang().LANG_0025();
    numberPattern_ = Lang().LANG_0013();
    rows_ = data != nullptr ? data->Size() : 0;
    // The columns are number, time, one per channel and the remarks last. Three channels give 2 +
    // 3 + 1 = 6 columns, with the remarks at column 5.
    columns_ = data != nullptr ? kFirstChannelColumn + data->DataValueCount() + 1 : 0;
    BuildTimeOrder();
    if (data != nullptr) {
        dataAdded_ = connect(data, &Class_AllData::DataAdded, this, &DataListModel::AllData_DataAdded);
        // When the data set is destroyed the model empties itself. data_ is a QPointer, so it also
        // reads null from then on.
        dataDestroyed_ = connect(data, &QObject::destroyed, this, [this] { SetData(nullptr); });
    }
    endResetModel();
}

void DataListModel::SetSortMarks(const QIcon& ascending, const QIcon& descending) {
    marks_[0] = ascending;
    marks_[1] = descending;
    emit headerDataChanged(Qt::Horizontal, kNumberColumn, kNumberColumn);
}

void DataListModel::SetOrder(Qt::SortOrder order) {
    if (order == order_) return;
    // Reversing keeps every selected or current row on its point.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after.push_back(createIndex(rows_ - 1 - index.row(), index.column()));
    order_ = order;
    // The persistent indexes are moved between layoutAboutToBeChanged and layoutChanged, as Qt
    // requires, and after order_ has flipped.
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    emit headerDataChanged(Qt::Horizontal, kNumberColumn, kNumberColumn);
}

void DataListModel::ReverseOrder() {
    SetOrder(order_ == Qt::DescendingOrder ? Qt::AscendingOrder : Qt::DescendingOrder);
}

int DataListModel::PointOfRow(int row) const {
    // Example: with 5 rows in descending order, row 0 is ascending index 4. That gives point
    // byTime_[4] + 1, or point 5 when there is no permutation.
    const int ascending = order_ == Qt::AscendingOrder ? row : rows_ - 1 - row;
    return (byTime_.empty() ? ascending : byTime_[static_cast<std::size_t>(ascending)]) + 1;
}

int DataListModel::DataSettingProgressRatio() const {
    if (data_ == nullptr) return 0;
    const int points = data_->Size();
    if (points < 1) return 100;
    // The product is taken in 64 bits so 100 × rows cannot overflow an int. Example: 37 of 200
    // points gives 3700 / 200 = 18.
    return static_cast<int>(std::min<std::int64_t>(100, std::int64_t{100} * rows_ / points));
}

int DataListModel::RemarksColumn() const {
    return columns_ - 1;
}

int DataListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int DataListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant DataListModel::data(const QModelIndex& index, int role) const {
    // Rows at or past rows_ are refused because data_->Size() can run ahead of the rows announced
    // to the view.
    if (role != Qt::DisplayRole || data_ == nullptr || !index.isValid() || index.row() >= rows_) return {};
    const int point = PointOfRow(index.row());
    const int column = index.column();
    if (column == kNumberColumn) return QString::number(point);
    if (column == kDateColumn) return FormatDate(data_->RecDate.BaseValue(point), datePattern_);
    if (column == RemarksColumn()) return data_->Reference(point);
    // Channels are 1-based, so column 2 is channel 1.
    const int channel = column - kFirstChannelColumn + 1;
    if (channel < 1 || channel > data_->DataValueCount()) return {};
    return FormatNumber(data_->DataValue(channel).ConvertedValue(point), numberPattern_);
}

QVariant DataListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || data_ == nullptr || section < 0 || section >= columns_) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DecorationRole && section == kNumberColumn) {
        return marks_[order_ == Qt::AscendingOrder ? 0 : 1];
    }
    if (role != Qt::DisplayRole) return {};
    if (section == kNumberColumn) return Lang().Lang_REC_NUMBER_NAME();
    if (section == kDateColumn) return Lang().Lang_REC_DATE_NAME();
    if (section == RemarksColumn()) return Lang().Lang_REMARKS_NAME();
    return data_->DataValue(section - kFirstChannelColumn + 1).SUB_DATA_KIND.Title_();
}

std::int64_t DataListModel::SortKey(int point) const {
    return KeyOfTime(data_->RecDate.BaseValue(point));
}

void DataListModel::BuildTimeOrder() {
    byTime_.clear();
    byTime_.shrink_to_fit();
    // An empty list or a single row is always in time order, so it needs no permutation.
    if (data_ == nullptr || rows_ < 2) return;
    std::vector<std::int64_t> keys;
    bool inOrder = true;
    // previous starts at the key of point 1, which is the first value the scan meets, so the first
    // comparison always passes.
    std::int64_t previous = KeyOfTime(data_->RecDate.BaseValue(1));
    data_->RecDate.Series().ForEachRun(0, static_cast<std::size_t>(rows_),
                                       [&](const double* values, std::size_t, std::size_t count) {
                                           // The scan stops at the first decrease. A data set
                                           // already in time order leaves byTime_ empty and holds
                                           // no extra memory.
                                           for (std::size_t i = 0; i < count && inOrder; ++i) {
                                               const std::int64_t key = KeyOfTime(values[i]);
                                               inOrder = key >= previous;
                                               previous = key;
                                           }
                                       });
    if (inOrder) return;
    keys.reserve(static_cast<std::size_t>(rows_));
    for (int point = 1; point <= rows_; ++point)
        keys.push_back(SortKey(point));
    byTime_.resize(static_cast<std::size_t>(rows_));
    std::iota(byTime_.begin(), byTime_.end(), 0);
    // stable_sort keeps points with equal keys in point-number order, which is the tie rule of the
    // list.
    std::stable_sort(byTime_.begin(), byTime_.end(), [&keys](int a, int b) {
        return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
    });
}

void DataListModel::AllData_DataAdded() {
    if (data_ == nullptr) return;
    const int size = data_->Size();
    // Points 1 to rows_ are already shown, so first is the first new 1-based point.
    int first = rows_ + 1;
    while (first <= size) {
        if (byTime_.empty()) {
            // Points later than the last one: one block of new rows at the end
            // (ascending) or at the top (descending).
            int last = first;
            // The block grows while keys do not decrease. The last == 1 case lets point 1 of an
            // empty list start a block, since it has no predecessor.
            while (last <= size && (last == 1 || SortKey(last) >= SortKey(last - 1)))
                ++last;
            const int count = last - first;
            if (count > 0) {
                if (order_ == Qt::AscendingOrder) {
                    beginInsertRows({}, rows_, rows_ + count - 1);
                } else {
                    // In descending order the later points go to the top, as rows 0 to count - 1.
                    beginInsertRows({}, 0, count - 1);
                }
                rows_ += count;
                endInsertRows();
                first = last;
                continue;
            }
            // An earlier time than the last point: from now on keep an order.
            byTime_.resize(static_cast<std::size_t>(rows_));
            std::iota(byTime_.begin(), byTime_.end(), 0);
        }
        InsertPoint(first);
        ++first;
    }
}

void DataListModel::InsertPoint(int point) {
    const std::int64_t key = SortKey(point);
    const auto at = std::upper_bound(byTime_.begin(), byTime_.end(), key,
                                     [this](std::int64_t k, int other) { return k < SortKey(other + 1); });
    const int ascending = static_cast<int>(at - byTime_.begin());
    // In descending order, ascending position a becomes row rows_ - a, counted before the insert.
    // Example: with 4 rows, a = 4 (the latest time) gives row 0 and a = 0 gives row 4, the end.
    const int row = order_ == Qt::AscendingOrder ? ascending : rows_ - ascending;
    beginInsertRows({}, row, row);
    byTime_.insert(at, point - 1);
    ++rows_;
    endInsertRows();
}

} // namespace talix
