#pragma once
// The application setting dialog: whether the operating-time table heads its
// bar column as engine or as working-machine operating status (the DispMode
// setting). Shown modally from the main window's menu.
#include <QDialog>

class QPushButton;
class QRadioButton;

namespace talix {

class AppSettingForm : public QDialog {
    Q_OBJECT
public:
    explicit AppSettingForm(QWidget* parent = nullptr);

    QRadioButton* Option_Engine() const { return engine_; }
    QRadioButton* Option_WorkingMachine() const { return working_machine_; }
    QPushButton* OKCommand() const { return ok_; }
    QPushButton* CancelCommand() const { return cancel_; }

private:
    // Stores DispMode: -1 for the working machine, 0 for the engine.
    void Save();

    QRadioButton* engine_;
    QRadioButton* working_machine_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace talix
