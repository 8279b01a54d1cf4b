#pragma once
// The rows of the list tab, read straight from the data set: no text or item is
// stored per row. Row order is by time (the time text at whole seconds), ties by
// point number, ascending or descending; the number column's heading carries
// the picture of the current order. Rows follow the data set's dataAdded.
#include "data/data_set.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <QPointer>

#include <cstdint>
#include <vector>

namespace talix {

class DataListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kNumberColumn = 0;
    static constexpr int kDateColumn = 1;
    static constexpr int kFirstChannelColumn = 2;

    explicit DataListModel(QObject* parent = nullptr);

    // Shows a data set (none empties the list); the order becomes ascending. The
    // data set must outlive its use here or be a QObject that is destroyed first.
    void setDataSet(const DataSet* data);
    const DataSet* allData() const { return m_data; }

    // Pictures for the number column's heading: ascending, descending.
    void setSortMarks(const QIcon& ascending, const QIcon& descending);

    Qt::SortOrder order() const { return m_order; }
    void setOrder(Qt::SortOrder order);
    // The number column's heading was clicked.
    void reverseOrder();

    // The point (1-based) shown in a row (0-based).
    int pointOfRow(int row) const;
    // The row (0-based) that shows a point (1-based); -1 for none.
    int rowOfPoint(int point) const;
    // 0 without a data set, else 100 x rows / points, at most 100; a data set
    // without points is complete (100).
    int dataSettingProgressRatio() const;

    int remarksColumn() const;
    // The headings and remarks are shown again in the current wording.
    void refreshTexts();
    // Bytes held beside the data set (the time order, only for data not in time order).
    std::size_t memoryBytes() const { return m_byTime.capacity() * sizeof(int); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void takeAddedRows();
    std::int64_t sortKey(int point) const;
    void buildTimeOrder();
    void insertPoint(int point);

    QPointer<const DataSet> m_data;
    QMetaObject::Connection m_dataAdded;
    QMetaObject::Connection m_dataDestroyed;
    int m_rows = 0;
    int m_columns = 0;
    Qt::SortOrder m_order = Qt::AscendingOrder;
    // Points (0-based) in ascending time order; empty while the points are in
    // time order already, which is the rule for downloads and real-time runs.
    std::vector<int> m_byTime;
    QString m_datePattern;
    QString m_numberPattern;
    QIcon m_marks[2];
};

} // namespace talix
