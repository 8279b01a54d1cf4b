#pragma once
// The recording settings dialog: a recording start (at once or reserved) with
// recognition name, record mode and interval, or one setting on its own (clock,
// recognition name, record mode, interval, alarms). It edits a private copy of
// the current status; OK hands the copy over with the job that sends it
// (submitted), and the job reports the outcome after the dialog has closed.
#include "device/logger_job.h"
#include "model/logger_status.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace talix {

class DeviceClock;
class ReservationBox;

class RecordingSettingsDialog : public QDialog {
    Q_OBJECT
public:
    enum class Layout { RecordStart, Clock, RecognitionName, RecordMode, Interval, Alarm };
    Q_ENUM(Layout)

    // current: the logger's status as last read. usageMode: the answer to the
    // usage-mode question (NotSet when it was not asked).
    RecordingSettingsDialog(Layout layout, const LoggerStatus& current, UsageMode usageMode,
                            const DeviceClock& clock, QWidget* parent = nullptr);

    Layout layout() const { return m_layout; }
    // The working copy: what OK hands over.
    const LoggerStatus& request() const { return m_work; }
    bool reserving() const;

    QGroupBox* clockSection() const { return m_clockFrame; }
    QLabel* clockLabel() const { return m_clockLabel; }
    QGroupBox* nameSection() const { return m_nameFrame; }
    QLineEdit* nameText() const { return m_name; }
    QGroupBox* recordModeSection() const { return m_modeFrame; }
    QRadioButton* oneTimeChoice() const { return m_oneTime; }
    QRadioButton* loopChoice() const { return m_loop; }
    QGroupBox* reserveSection() const { return m_reserveFrame; }
    QCheckBox* reserveSwitch() const { return m_reserveCheck; }
    ReservationBox* reservationBox() const { return m_reservation; }
    QGroupBox* intervalSection() const { return m_intervalFrame; }
    QRadioButton* secondsChoice() const { return m_seconds; }
    QRadioButton* minutesChoice() const { return m_minutes; }
    QComboBox* intervalList() const { return m_interval; }
    QGroupBox* endDateSection() const { return m_endFrame; }
    QLabel* endDateLabel() const { return m_endLabel; }
    QGroupBox* alarmSection() const { return m_alarmFrame; }
    QCheckBox* upperAlarmSwitch() const { return m_upperOn; }
    QDoubleSpinBox* alarmUpperValue() const { return m_upperValue; }
    QCheckBox* lowerAlarmSwitch() const { return m_lowerOn; }
    QDoubleSpinBox* alarmLowerValue() const { return m_lowerValue; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

signals:
    // OK: the request is ready for the job (LoggerJob).
    void submitted(talix::LoggerJob job);
    // A message for the user (titled with the application name, OK button);
    // CR separates its lines.
    void messageRequested(const QString& text);

private:
    void buildControls();
    void placeRecordStartLayout();
    void placeSingleSetting(QGroupBox* frame);
    void applyCaptions();
    void fillFromStatus();
    void fillInterval();
    void setIntervalUnit(IntervalUnit unit);
    void fillAlarms();
    void storeAlarms();
    void nameEdited(const QString& text);
    void reserveToggled(bool on);
    void refreshClock();
    void okClicked();
    void cancelClicked();
    LoggerJob jobOfLayout() const;

    Layout m_layout;
    LoggerStatus m_work;
    const DeviceClock& m_clock;
    QString m_acceptedName;

    QGroupBox* m_clockFrame;
    QLabel* m_clockLabel;
    QGroupBox* m_nameFrame;
    QLineEdit* m_name;
    QGroupBox* m_modeFrame;
    QRadioButton* m_oneTime;
    QRadioButton* m_loop;
    QGroupBox* m_reserveFrame;
    QCheckBox* m_reserveCheck;
    ReservationBox* m_reservation;
    QGroupBox* m_intervalFrame;
    QRadioButton* m_seconds;
    QRadioButton* m_minutes;
    QComboBox* m_interval;
    QGroupBox* m_endFrame;
    QLabel* m_endLabel;
    QGroupBox* m_alarmFrame;
    QCheckBox* m_upperOn;
    QDoubleSpinBox* m_upperValue;
    QCheckBox* m_lowerOn;
    QDoubleSpinBox* m_lowerValue;
    QWidget* m_buttonStrip;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    QTimer* m_timer;
};

} // namespace talix
