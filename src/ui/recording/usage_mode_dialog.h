#pragma once
// The usage-mode question asked before a recording is started on a model that
// has usage modes: with the power case or alone. Modal; its result is 1 (with
// the power case), 2 (alone) or 0 (cancelled, also by the close box).
#include <QDialog>

class QPushButton;
class QRadioButton;

namespace talix {

class UsageModeDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kCancelled = 0;
    static constexpr int kWithPowerCase = 1;
    static constexpr int kAlone = 2;

    explicit UsageModeDialog(QWidget* parent = nullptr);

    // The answer once the dialog has closed.
    int usageMode() const { return m_result; }

    QRadioButton* withPowerCaseChoice() const { return m_withCase; }
    QRadioButton* aloneChoice() const { return m_alone; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    int m_result = kCancelled;
    QRadioButton* m_withCase;
    QRadioButton* m_alone;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace talix
