#pragma once
// The rows of the list tab, read straight from the data set: no text or item is
// stored per row. Row order is by time (the time text at whole seconds), ties by
// point number, ascending or descending; the number column's heading carries
// the picture of the current order. Rows follow the data set's DataAdded.
#include <QAbstractTableModel>
#include <QIcon>
#include <QPointer>

#include <cstdint>
#include <vector>

namespace talix {

class Class_AllData;

class DataListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kNumberColumn = 0;
    static constexpr int kDateColumn = 1;
    static constexpr int kFirstChannelColumn = 2;

    explicit DataListModel(QObject* parent = nullptr);

    // Shows a data set (none empties the list); the order becomes ascending. The
    // data set must outlive its use here or be a QObject that is destroyed first.
    void SetData(const Class_AllData* data);
    const Class_AllData* AllData() const { return data_; }

    // Pictures for the number column's heading: ascending, descending.
    void SetSortMarks(const QIcon& ascending, const QIcon& descending);

    Qt::SortOrder Order() const { return order_; }
    void SetOrder(Qt::SortOrder order);
    // The number column's heading was clicked.
    void ReverseOrder();

    // The point (1-based) shown in a row (0-based).
    int PointOfRow(int row) const;
    // 0 without a data set, else 100 x rows / points, at most 100; a data set
    // without points is complete (100).
    int DataSettingProgressRatio() const;

    int RemarksColumn() const;
    // Bytes held beside the data set (the time order, only for data not in time order).
    std::size_t MemoryBytes() const { return byTime_.capacity() * sizeof(int); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void AllData_DataAdded();
    std::int64_t SortKey(int point) const;
    void BuildTimeOrder();
    void InsertPoint(int point);

    QPointer<const Class_AllData> data_;
    QMetaObject::Connection dataAdded_;
    QMetaObject::Connection dataDestroyed_;
    int rows_ = 0;
    int columns_ = 0;
    Qt::SortOrder order_ = Qt::AscendingOrder;
    // Points (0-based) in ascending time order; empty while the points are in
    // time order already, which is the rule for downloads and real-time runs.
    std::vector<int> byTime_;
    QString datePattern_;
    QString numberPattern_;
    QIcon marks_[2];
};

} // namespace talix
