#pragma once
// One day of the operating-time table: date, 24-hour bar, operating hours and
// the remark field, in the shared columns inside a black frame.
#include <QString>
#include <QWidget>

namespace talix {

class OperatingDay;
class OperatingDayBar;
class RemarkEditor;
class OperatingTextCell;

class OperatingDayRow : public QWidget {
    Q_OBJECT
public:
    explicit OperatingDayRow(QWidget* parent = nullptr);

    // Shows a day (a copy of its bar, its date, hours and remark), or, given
    // none, leaves the row disabled and empty.
    void setOneDayData(const OperatingDay* day);

    // Enables the row and shows its parts, or disables it and hides them.
    void setAllControlEnabled(bool enabled);
    bool allControlEnabled() const { return isEnabled(); }

    QString dateText() const;
    QString hoursText() const;
    RemarkEditor* refField() const { return m_ref; }

signals:
    // The operator changed the remark of the day shown.
    void refChange(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    OperatingTextCell* m_date;
    OperatingDayBar* m_bar;
    OperatingTextCell* m_hours;
    RemarkEditor* m_ref;
};

} // namespace talix
