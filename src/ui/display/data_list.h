#pragma once
// The list tab of a data window (Control_DataList): one row per point with its
// number, time, the value of every channel and the remarks, read straight from
// the data set. Clicking the "番号" heading reverses the order.
#include <QWidget>

class QTableView;

namespace talix {

class Class_AllData;
class DataListModel;

class Control_DataList : public QWidget {
    Q_OBJECT
public:
    explicit Control_DataList(QWidget* parent = nullptr);

    // Shows a data set (held, not owned); rows follow its DataAdded.
    void SetData(const Class_AllData* data);
    // How far the list is filled, 0 to 100 (0 without a data set).
    int DataSettingProgressRatio() const;

    QTableView* DataListView() const { return view_; }
    DataListModel* Model() const { return model_; }

private:
    void HeadingClicked(int section);
    void ApplyColumnWidths();
    int TimeTextWidth() const;

    DataListModel* model_;
    QTableView* view_;
};

} // namespace talix
