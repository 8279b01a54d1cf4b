#pragma once
// The application setting dialog: whether the operating-time table heads its
// bar column as engine or as working-machine operating status (the DispMode
// setting), and the wording of the interface (the Language setting). Shown
// modally from the main window's menu.
#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace talix {

class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SettingsDialog(QWidget* parent = nullptr);

    QRadioButton* optionEngine() const { return m_engine; }
    QRadioButton* optionWorkingMachine() const { return m_workingMachine; }
    QRadioButton* optionJapanese() const { return m_japanese; }
    QRadioButton* optionEnglish() const { return m_english; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void applyCaptions();
    // Stores DispMode (-1 for the working machine, 0 for the engine) and the Language.
    void save();

    QGroupBox* m_displayFrame;
    QRadioButton* m_engine;
    QRadioButton* m_workingMachine;
    QGroupBox* m_languageFrame;
    QRadioButton* m_japanese;
    QRadioButton* m_english;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace talix
