#pragma once
// The list tab of a data window (DataListView): one row per point with its
// number, time, the value of every channel and the remarks, read straight from
// the data set. Clicking the "番号" heading reverses the order. The rows are made
// when the list is first shown or asked for: a table view keeps a few bytes for
// every row, which a list never looked at need not hold.
#include <QPointer>
#include <QWidget>

class QTableView;

namespace talix {

class DataSet;
class DataListModel;

class DataListView : public QWidget {
    Q_OBJECT
public:
    explicit DataListView(QWidget* parent = nullptr);

    // Shows a data set (held, not owned); rows follow its dataAdded.
    void setDataSet(const DataSet* data);
    // How far the list is filled, 0 to 100 (0 without a data set).
    int dataSettingProgressRatio() const;

    // The view and its model, with the rows of the data set.
    QTableView* dataListView();
    DataListModel* model();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Makes the rows of a data set given while the list was not shown.
    void applyDataSet();
    void headingClicked(int section);
    void applyColumnWidths();
    int timeTextWidth() const;

    DataListModel* m_model;
    QTableView* m_view;
    // A data set given but not yet in the model (gone when it is destroyed).
    QPointer<const DataSet> m_pending;
    bool m_hasPending = false;
};

} // namespace talix
