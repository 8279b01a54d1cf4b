#pragma once
// The start dialog of a real-time measurement: the interval (unit and value from
// the model's choices, 10 seconds at first), the note on the sample limit, start
// and cancel. Start hands the chosen list text ("10秒", "1分") over.
#include "core/interval_unit.h"
#include "model/logger_model.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace talix {

class RealTimeStartDialog : public QDialog {
    Q_OBJECT
public:
    RealTimeStartDialog(const LoggerModel& model, QWidget* parent = nullptr);

    QRadioButton* secondsChoice() const { return m_seconds; }
    QRadioButton* minutesChoice() const { return m_minutes; }
    QComboBox* intervalList() const { return m_interval; }
    QLabel* messageLabel() const { return m_message; }
    QPushButton* startButton() const { return m_start; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    // Start: the list text of the chosen interval.
    void startRequested(const QString& intervalText);

private:
    void setUnit(IntervalUnit unit);

    LoggerModel m_model;
    QGroupBox* m_frame;
    QRadioButton* m_seconds;
    QRadioButton* m_minutes;
    QComboBox* m_interval;
    QLabel* m_message;
    QPushButton* m_start;
    QPushButton* m_cancel;
};

} // namespace talix
