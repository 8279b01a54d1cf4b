#pragma once
// A numeric text box with a small up/down spin button: the threshold box of the
// operating-time view. The value stays within -10000..10000 and shows as a whole
// number while keeping its fraction.
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace talix {

class ValueBox : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMinimum = -10000.0;
    static constexpr double kMaximum = 10000.0;

    explicit ValueBox(QWidget* parent = nullptr);

    // Sets the value without raising changeValue; the text always shows it afterwards.
    void setValue(double value);
    // Takes over what was typed (as on leaving the box), then returns the value.
    double value();

    QLineEdit* lineEdit() const { return m_text; }
    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

    QSize sizeHint() const override;

signals:
    // The user changed the value (typing, Enter, the spin button).
    void changeValue(double value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyValue(double value);
    void takeOverText();
    void step(double amount);
    void rewriteText();

    QLineEdit* m_text;
    QWidget* m_spin; // the two arrows, 255 x 255 twips
    QToolButton* m_up;
    QToolButton* m_down;
    double m_value = 0.0;
    bool m_settingValue = false; // set while setValue runs: no changeValue
};

} // namespace talix
