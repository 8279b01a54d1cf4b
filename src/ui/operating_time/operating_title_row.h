#pragma once
// The heading row of the operating-time table: grey cells with white text over
// the date, bar, hours and remark columns.
#include <QString>
#include <QWidget>

namespace talix {

class OperatingTextCell;

class OperatingTitleRow : public QWidget {
    Q_OBJECT
public:
    explicit OperatingTitleRow(QWidget* parent = nullptr);

    // Reads the heading texts again; the bar heading follows the DispMode setting.
    void refreshTexts();

    QString dateText() const;
    QString stateText() const;
    QString timeText() const;
    QString refText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    OperatingTextCell* m_date;
    OperatingTextCell* m_state;
    OperatingTextCell* m_time;
    OperatingTextCell* m_ref;
};

} // namespace talix
