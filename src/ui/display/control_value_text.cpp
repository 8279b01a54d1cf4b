/*
 * A numeric box with an up/down spin button: the line edit holds the text, and the two arrows sit
 * in a small child widget at the right edge. Typed text becomes the value only when an edit ends
 * or a step begins (TakeOverText), and SetValue is the one place that clamps the value, rewrites
 * the text and raises ChangeValue. SetValue_ uses the settingValue_ flag to keep that signal
 * quiet.
 */
#include "ui/display/control_value_text.h"

#include "core/format.h"
#include "ui/display/twips.h"

#include <QLineEdit>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace talix {
namespace {

constexpr double kTextHeightTwips = 270.0;
constexpr double kSpinSizeTwips = 255.0;
constexpr int kRepeatDelayMs = 500;
constexpr int kRepeatIntervalMs = 50;

QToolButton* MakeArrow(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    // NoFocus keeps focus in the text box while the arrows are clicked, so clicking an arrow does
    // not end the edit through editingFinished.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(kRepeatDelayMs);
    button->setAutoRepeatInterval(kRepeatIntervalMs);
    return button;
}

} // namespace

Control_ValueText::Control_ValueText(QWidget* parent)
    : QWidget(parent), text_(new QLineEdit(this)), spin_(new QWidget(this)),
      up_(MakeArrow(Qt::UpArrow, spin_)), down_(MakeArrow(Qt::DownArrow, spin_)) {
    text_->setObjectName(QStringLiteral("Text1"));
    spin_->setObjectName(QStringLiteral("VScroll1"));
    RewriteText();
    // Enter and leaving the box both end an edit; editingFinished covers both.
    connect(text_, &QLineEdit::editingFinished, this, &Control_ValueText::TakeOverText);
    connect(up_, &QToolButton::clicked, this, [this] { Step(1.0); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1.0); });
}

QSize Control_ValueText::sizeHint() const {
    const int spin = static_cast<int>(std::lround(TwipsToPixels(kSpinSizeTwips, this)));
    const int height = static_cast<int>(std::lround(TwipsToPixels(kTextHeightTwips, this, Qt::Vertical)));
    // Five spin widths wide, one for the arrows and four for the text. At 15 twips per pixel, 255
    // twips is 17 px, so the hint is 85 px wide.
    return {spin * 4 + spin, std::max(height, spin)};
}

void Control_ValueText::SetValue_(double value) {
    settingValue_ = true;
    SetValue(value);
    settingValue_ = false;
    // Runs even when SetValue returned early on an equal value, so a pending edit is replaced by
    // the stored value.
    RewriteText();
}

double Control_ValueText::GetValue_() {
    TakeOverText();
    return value_;
}

void Control_ValueText::SetValue(double value) {
    if (std::isnan(value)) return;
    value = std::clamp(value, kMinimum, kMaximum);
    // A clamped repeat is a no-op. For example, 10000 plus a step of 1 clamps back to 10000 and
    // raises no ChangeValue.
    if (value == value_) return;
    value_ = value;
    RewriteText();
    if (!settingValue_) emit ChangeValue(value_);
}

// Only an edited text is taken over: the shown text is the value rounded to a
// whole number, so reading it back would silently turn 12.6 into 13.
void Control_ValueText::TakeOverText() {
    if (text_->isModified()) {
        const QString typed = text_->text().trimmed();
        bool isNumber = false;
        const double number = typed.toDouble(&isNumber); // "." decimal point, any locale
        if (typed.isEmpty()) {
            // An emptied box means zero. Text that is not a finite number leaves the value as it
            // was, and the rewrite below puts the old text back.
            SetValue(0.0);
        } else if (isNumber && std::isfinite(number)) {
            SetValue(number);
        }
    }
    RewriteText();
}

void Control_ValueText::Step(double amount) {
    // Typing 20 and then pressing up gives 21, not the old value plus 1.
    TakeOverText(); // what was typed counts before the step
    SetValue(value_ + amount);
}

void Control_ValueText::RewriteText() {
    text_->setText(FormatNumber(value_, u"0")); // also clears the edited mark
}

void Control_ValueText::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int spinW = static_cast<int>(std::lround(TwipsToPixels(kSpinSizeTwips, this)));
    const int spinH = static_cast<int>(std::lround(TwipsToPixels(kSpinSizeTwips, this, Qt::Vertical)));
    const int textH = static_cast<int>(std::lround(TwipsToPixels(kTextHeightTwips, this, Qt::Vertical)));
    spin_->setGeometry(width() - spinW, 0, spinW, spinH);
    up_->setGeometry(0, 0, spinW, spinH / 2);
    // The lower arrow takes the odd pixel: a 17 px spin gives 8 px up and 9 px down.
    down_->setGeometry(0, spinH / 2, spinW, spinH - spinH / 2);
    // Clamped at 0 so a control narrower than the spin never gets a negative width.
    text_->setGeometry(0, 0, std::max(0, width() - spinW), textH);
}

} // namespace talix
