#pragma once
// One day of the operating-time table: date, 24-hour bar, operating hours and
// the remark field, in the shared columns inside a black frame.
#include <QString>
#include <QWidget>

namespace talix {

class Class_OpeTimeOneDay;
class Control_OneDayOpeGraph;
class Control_OneDayOpeRef;
class Control_OneDayOpeTextDisp;

class Control_OneDayOpeTime : public QWidget {
    Q_OBJECT
public:
    explicit Control_OneDayOpeTime(QWidget* parent = nullptr);

    // Shows a day (a copy of its bar, its date, hours and remark), or, given
    // none, leaves the row disabled and empty.
    void SetOneDayData(const Class_OpeTimeOneDay* day);

    // Enables the row and shows its parts, or disables it and hides them.
    void setAllControlEnabled(bool enabled);
    bool AllControlEnabled() const { return isEnabled(); }

    QString DateText() const;
    QString HoursText() const;
    Control_OneDayOpeRef* RefField() const { return ref_; }

signals:
    // The operator changed the remark of the day shown.
    void RefChange(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Control_OneDayOpeTextDisp* date_;
    Control_OneDayOpeGraph* bar_;
    Control_OneDayOpeTextDisp* hours_;
    Control_OneDayOpeRef* ref_;
};

} // namespace talix
