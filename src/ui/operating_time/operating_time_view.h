#pragma once
// The operating-time view, the third page of a data window for voltage loggers:
// a header bound to the data set's operating-time model (machine texts,
// threshold, cumulative hours), a heading row, 51 day rows and a scroll bar
// that picks the first day shown. Every edit goes into the model held by the
// data set's status record, where the data file and the printout read it.
#include "data/data_set.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class QScrollBar;

namespace talix {

class OperatingTime;
class OperatingDayRow;
class OperatingTimeHeader;
class OperatingTitleRow;
class WheelListener;

class OperatingTimeView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowCount = 51;   // day rows, index 0 to 50
    static constexpr int kLargeChange = 5; // days per page of the scroll bar

    explicit OperatingTimeView(QWidget* parent = nullptr);
    ~OperatingTimeView() override;

    // Attaches the view to a data set and shows the model its status record
    // owns (attachedOperatingTime: made and calculated there when the record
    // holds none). The first data set given is kept for the life of the view;
    // later calls change nothing. Rows added to the data set later are followed
    // through its dataAdded signal.
    void setBaseData(DataSet& data);
    // Takes a changed DispMode setting (engine or working machine) at once.
    void applyDisplayMode();
    // The same, under the name the other views of the data window use.
    void setDataSet(DataSet& data) { setBaseData(data); }

    // A wheel event of the view: iniVector 1 (turned away from the user) shows one day
    // earlier, -1 one day later, kept within the scroll range. inShift (1 Shift,
    // 2 Ctrl) does not change the step.
    void onMouseWheel(int iniVector, int inShift);

    DataSet* baseData() const { return m_baseData; }
    const std::shared_ptr<OperatingTime>& operatingTime() const { return m_operatingTime; }
    // Index of the day in the first row.
    int firstIndex() const { return m_firstIndex; }

    OperatingTimeHeader* header() const { return m_header; }
    OperatingTitleRow* titleRow() const { return m_title; }
    OperatingDayRow* dayRow(int index) const;
    QScrollBar* dayScrollBar() const { return m_scroll; }

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeAddedRows(int addedRows);
    void layoutView();
    void showDays(int first);
    void applyThreshold(double volts);
    void storeRef(int row, const QString& text);
    void markUnsaved();

    QPointer<DataSet> m_baseData;
    std::shared_ptr<OperatingTime> m_operatingTime;
    int m_firstIndex = 0;
    WheelListener* m_wheel = nullptr; // created with the first data set

    OperatingTimeHeader* m_header;
    OperatingTitleRow* m_title;
    QWidget* m_rowsArea; // clips the rows below the heading row
    std::array<OperatingDayRow*, kRowCount> m_rows{};
    QScrollBar* m_scroll;
};

} // namespace talix
