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

class DataFormRealFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit DataFormRealFrame(QWidget* parent = nullptr);

    QPushButton* RealCommand() const { return command_; }
    QCheckBox* RealAutoCheck() const { return autoCheck_; }
    QLabel* RealAutoLabel() const { return autoLabel_; }

    // Captions of the window's filling: the frame and the label.
    void ApplyCaptions();
    // The size the frame needs for its controls as they are placed now.
    QSize sizeHint() const override;

private:
    QPushButton* command_;
    QCheckBox* autoCheck_;
    QLabel* autoLabel_;
};

} // namespace talix
