#pragma once
// The save-data selection dialog: when the first channel of a data set is
// converted by an enabled scaling, it asks whether to save the data before or
// after conversion.
#include <QDialog>

class QPushButton;

namespace talix {

class SaveDataDialog : public QDialog {
    Q_OBJECT
public:
    // Results of scalingFileType.
    static constexpr int kCancelled = 0;
    static constexpr int kOriginalData = 1;
    static constexpr int kConvertedData = 2;

    explicit SaveDataDialog(QWidget* owner = nullptr);

    // Shows the dialog modally: 1 for the data before conversion, 2 for the data
    // after it, 0 for the cancel button or any other way of closing it.
    int scalingFileType();

    QPushButton* commandBefore() const { return m_before; }
    QPushButton* commandAfter() const { return m_after; }
    QPushButton* commandCancel() const { return m_cancel; }

private:
    void choose(int result);

    QPushButton* m_before;
    QPushButton* m_after;
    QPushButton* m_cancel;
    int m_result = kCancelled;
};

} // namespace talix
