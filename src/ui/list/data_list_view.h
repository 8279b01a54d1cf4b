#pragma once
// The list tab of a data window (DataListView): one row per point with its
// number, time, the value of every channel and the remarks, read straight from
// the data set. Clicking the "番号" heading reverses the order.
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

    QTableView* dataListView() const { return m_view; }
    DataListModel* model() const { return m_model; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void headingClicked(int section);
    void applyColumnWidths();
    int timeTextWidth() const;

    DataListModel* m_model;
    QTableView* m_view;
};

} // namespace talix
