#pragma once
// The operating-time view, the third page of a data window for voltage loggers:
// a header bound to the data set's operating-time model (machine texts,
// threshold, cumulative hours), a heading row, 51 day rows and a scroll bar
// that picks the first day shown. Every edit goes into the model held by the
// data set's status record, where the data file and the printout read it.
#include "data/all_data.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class QScrollBar;

namespace talix {

class Class_OpeTime;
class Control_OneDayOpeTime;
class Control_OperatingTimeHeader;
class Control_Title;
class clsWheelMouse;

class Control_OperatingTime : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowCount = 51;   // day rows, index 0 to 50
    static constexpr int kLargeChange = 5; // days per page of the scroll bar

    explicit Control_OperatingTime(QWidget* parent = nullptr);
    ~Control_OperatingTime() override;

    // Attaches the view to a data set and calculates. The first data set given
    // is kept for the life of the view; later calls recalculate it. A data set
    // whose status record holds no operating-time model gets a new one there
    // (threshold by the record's peak). Rows added to the data set later are
    // followed through its DataAdded signal.
    void SetBaseData(Class_AllData& data);
    // The same, under the name the other views of the data window use.
    void SetData(Class_AllData& data) { SetBaseData(data); }

    // A wheel event of the view: iniVector 1 (turned away from the user) shows one day
    // earlier, -1 one day later, kept within the scroll range. inShift (1 Shift,
    // 2 Ctrl) does not change the step.
    void m_CWheel1_MouseWheel(int iniVector, int inShift);

    Class_AllData* BaseData() const { return base_data_; }
    const std::shared_ptr<Class_OpeTime>& OpeTime() const { return ope_time_; }
    // Index of the day in the first row.
    int FirstIndex() const { return first_index_; }

    Control_OperatingTimeHeader* Header() const { return header_; }
    Control_Title* Control_Title1() const { return title_; }
    Control_OneDayOpeTime* Control_OneDayOpeTime1(int index) const;
    QScrollBar* VScroll1() const { return scroll_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BaseData_DataAdded(int addedRows);
    void LayoutView();
    void ShowDays(int first);
    void ApplyThreshold(double volts);
    void StoreRef(int row, const QString& text);
    void MarkUnsaved();

    QPointer<Class_AllData> base_data_;
    std::shared_ptr<Class_OpeTime> ope_time_;
    int first_index_ = 0;
    clsWheelMouse* m_CWheel1_ = nullptr; // created with the first data set

    Control_OperatingTimeHeader* header_;
    Control_Title* title_;
    QWidget* rows_area_; // clips the rows below the heading row
    std::array<Control_OneDayOpeTime*, kRowCount> rows_{};
    QScrollBar* scroll_;
};

} // namespace talix
