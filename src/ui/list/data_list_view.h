#pragma once
// The list tab of a data window (DataListView): one row per point with its
// number, time, the value of every channel and the remarks, read straight from
// the data set. Clicking the "番号" heading reverses the order. The table holds
// only the rows in sight (a page moved by the list's scroll bar, the wheel and
// the keys), so that it keeps nothing for each of a million points; the
// selection is that of a point, kept wherever the page goes. The rows are made
// when the list is first shown or asked for.
#include <QPointer>
#include <QWidget>

class QScrollBar;
class QTableView;

namespace talix {

class DataSet;
class DataListModel;
class DataListPage;

class DataListView : public QWidget {
    Q_OBJECT
public:
    explicit DataListView(QWidget* parent = nullptr);
    ~DataListView() override;

    // Shows a data set (held, not owned); rows follow its dataAdded.
    void setDataSet(const DataSet* data);
    // How far the list is filled, 0 to 100 (0 without a data set).
    int dataSettingProgressRatio() const;

    // The view (its model is the page in sight) and the list's model, with the
    // rows of the data set.
    QTableView* dataListView();
    DataListModel* model();
    // The list's scroll bar: its value is the first row in sight.
    QScrollBar* scrollBar() const { return m_scroll; }
    // The point (1-based) selected; 0 for none.
    int selectedPoint() const { return m_selectedPoint; }

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes the rows of a data set given while the list was not shown.
    void applyDataSet();
    void headingClicked(int section);
    void applyColumnWidths();
    int timeTextWidth() const;

    int rowsInSight() const;
    // The scroll bar's range and the page after the rows or the view's size changed.
    void updateWindow();
    void showFrom(int first);
    // Selects the selected point's row where it is in sight.
    void showSelection();
    void takeSelection();
    bool moveSelection(int key);

    DataListModel* m_model;
    DataListPage* m_page;
    QTableView* m_view;
    QScrollBar* m_scroll;
    int m_selectedPoint = 0;
    bool m_selecting = false;
    // A data set given but not yet in the model (gone when it is destroyed).
    QPointer<const DataSet> m_pending;
    bool m_hasPending = false;
};

} // namespace talix
