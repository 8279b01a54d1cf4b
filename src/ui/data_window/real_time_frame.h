#pragma once
// The frame of a data window that holds the controls of a running real-time
// measurement: the end button, the auto-scroll check box (checked at first) and
// its label. The measurement takes the controls over and places them itself;
// until then they sit in a plain row.
#include <QGroupBox>

class QCheckBox;
class QLabel;
class QPushButton;

namespace talix {

class RealTimeFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit RealTimeFrame(QWidget* parent = nullptr);

    QPushButton* realTimeButton() const { return m_command; }
    QCheckBox* autoScrollSwitch() const { return m_autoCheck; }
    QLabel* autoScrollLabel() const { return m_autoLabel; }

    // Captions of the window's filling: the frame and the label.
    void applyCaptions();
    // The size the frame needs for its controls as they are placed now.
    QSize sizeHint() const override;

private:
    QPushButton* m_command;
    QCheckBox* m_autoCheck;
    QLabel* m_autoLabel;
};

} // namespace talix
