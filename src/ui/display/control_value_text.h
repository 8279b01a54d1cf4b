#pragma once
// A numeric text box with a small up/down spin button: the threshold box of the
// operating-time view. The value stays within -10000..10000 and shows as a whole
// number while keeping its fraction.
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace talix {

class Control_ValueText : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMinimum = -10000.0;
    static constexpr double kMaximum = 10000.0;

    explicit Control_ValueText(QWidget* parent = nullptr);

    // Sets the value without raising ChangeValue; the text always shows it afterwards.
    void SetValue_(double value);
    // Takes over what was typed (as on leaving the box), then returns the value.
    double GetValue_();

    QLineEdit* Text1() const { return text_; }
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

    QSize sizeHint() const override;

signals:
    // The user changed the value (typing, Enter, the spin button).
    void ChangeValue(double value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetValue(double value);
    void TakeOverText();
    void Step(double amount);
    void RewriteText();

    QLineEdit* text_;
    QWidget* spin_; // VScroll1: the two arrows, 255 x 255 twips
    QToolButton* up_;
    QToolButton* down_;
    double value_ = 0.0;
    bool settingValue_ = false; // set while SetValue_ runs: no ChangeValue
};

} // namespace talix
