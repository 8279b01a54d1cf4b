#pragma once
// The rows of the list in sight (DataListPage): a window of a few dozen rows
// onto the list's model, moved by the list's own scroll bar. A table view keeps
// a few bytes for every row it holds; through the page it holds only those in
// sight, however many points the data set has.
#include <QAbstractTableModel>

namespace talix {

class DataListModel;

class DataListPage : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataListPage(DataListModel* rows, QObject* parent = nullptr);

    int first() const { return m_first; }
    // Shows `count` rows of the list from row `first` (fewer at its end).
    void setWindow(int first, int count);
    // The list's row shown in a row of the page.
    int listRow(int row) const { return m_first + row; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // The list's rows were added, reordered or replaced: the window is to be set again.
    void rowsChanged();

private:
    int shownRows() const;
    void setShownRows(int rows);
    void listDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles);

    DataListModel* m_rows;
    int m_first = 0;
    int m_count = 0;
    int m_shown = 0; // rows of the page as the view knows them
};

} // namespace talix
