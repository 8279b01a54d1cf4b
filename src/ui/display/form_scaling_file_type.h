#pragma once
// The save-data selection dialog: when the first channel of a data set is
// converted by an enabled scaling, it asks whether to save the data before or
// after conversion.
#include <QDialog>

class QPushButton;

namespace talix {

class Form_ScalingFileType : public QDialog {
    Q_OBJECT
public:
    // Results of GetScalingFileType.
    static constexpr int kCancelled = 0;
    static constexpr int kOriginalData = 1;
    static constexpr int kConvertedData = 2;

    explicit Form_ScalingFileType(QWidget* owner = nullptr);

    // Shows the dialog modally: 1 for the data before conversion, 2 for the data
    // after it, 0 for the cancel button or any other way of closing it.
    int GetScalingFileType();

    QPushButton* Command_Before() const { return before_; }
    QPushButton* Command_After() const { return after_; }
    QPushButton* Command_Cancel() const { return cancel_; }

private:
    void Choose(int result);

    QPushButton* before_;
    QPushButton* after_;
    QPushButton* cancel_;
    int result_ = kCancelled;
};

} // namespace talix
