#pragma once
// The application setting dialog: whether the operating-time table heads its
// bar column as engine or as working-machine operating status (the DispMode
// setting). Shown modally from the main window's menu.
#include <QDialog>

class QPushButton;
class QRadioButton;

namespace talix {

class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SettingsDialog(QWidget* parent = nullptr);

    QRadioButton* optionEngine() const { return m_engine; }
    QRadioButton* optionWorkingMachine() const { return m_workingMachine; }
    QPushButton* okCommand() const { return m_ok; }
    QPushButton* cancelCommand() const { return m_cancel; }

private:
    // Stores DispMode: -1 for the working machine, 0 for the engine.
    void save();

    QRadioButton* m_engine;
    QRadioButton* m_workingMachine;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace talix
