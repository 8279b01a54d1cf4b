#pragma once
// The usage-mode question asked before a recording is started on a model that
// has usage modes: with the power case or alone. Modal; its result is the mode
// chosen, or none when it was cancelled (also by the close box).
#include "model/logger_states.h"

#include <QDialog>

#include <optional>

class QPushButton;
class QRadioButton;

namespace talix {

class UsageModeDialog : public QDialog {
    Q_OBJECT
public:
    explicit UsageModeDialog(QWidget* parent = nullptr);

    // The answer once the dialog has closed.
    std::optional<UsageMode> usageMode() const { return m_result; }

    QRadioButton* withPowerCaseChoice() const { return m_withCase; }
    QRadioButton* aloneChoice() const { return m_alone; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

private:
    std::optional<UsageMode> m_result;
    QRadioButton* m_withCase;
    QRadioButton* m_alone;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace talix
