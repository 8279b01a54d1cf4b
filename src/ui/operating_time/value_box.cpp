/*
 * Pairs a QLineEdit with a small panel of two auto-repeating arrow buttons. m_value holds the
 * exact value, and the text shows it formatted with the "0" pattern. Typed text is taken over on
 * editingFinished, before each arrow step and whenever value() is read. applyValue drops NaN,
 * clamps to kMinimum..kMaximum, ignores an unchanged value, rewrites the text, and emits
 * changeValue unless setValue is running.
 */
#include "ui/operating_time/value_box.h"

#include "core/format.h"
#include "ui/common/twips.h"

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

QToolButton* makeArrow(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    // Holding an arrow repeats clicked after 500 ms and then every 50 ms; each click is one step
    // of ±1.
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(kRepeatDelayMs);
    button->setAutoRepeatInterval(kRepeatIntervalMs);
    return button;
}

} // namespace

ValueBox::ValueBox(QWidget* parent)
    : QWidget(parent), m_text(new QLineEdit(this)), m_spin(new QWidget(this)),
      m_up(makeArrow(Qt::UpArrow, m_spin)), m_down(makeArrow(Qt::DownArrow, m_spin)) {
    m_text->setObjectName(QStringLiteral("valueEdit"));
    m_spin->setObjectName(QStringLiteral("spinButtons"));
    rewriteText();
    // Enter and leaving the box both end an edit; editingFinished covers both.
    connect(m_text, &QLineEdit::editingFinished, this, &ValueBox::takeOverText);
    connect(m_up, &QToolButton::clicked, this, [this] { step(1.0); });
    connect(m_down, &QToolButton::clicked, this, [this] { step(-1.0); });
}

QSize ValueBox::sizeHint() const {
    const int spin = twipsToPx(kSpinSizeTwips, this);
    const int height = twipsToPx(kTextHeightTwips, this, Qt::Vertical);
    // Four spin widths for the text plus one for the arrows; the height is the larger of the text
    // and spin heights.
    return {spin * 4 + spin, std::max(height, spin)};
}

void ValueBox::setValue(double value) {
    m_settingValue = true;
    applyValue(value);
    m_settingValue = false;
    // The rewrite also covers an early return in applyValue (NaN or an equal value), so the text
    // shows m_value after every call.
    rewriteText();
}

double ValueBox::value() {
    takeOverText();
    return m_value;
}

void ValueBox::applyValue(double value) {
    if (std::isnan(value)) return;
    value = std::clamp(value, kMinimum, kMaximum);
    // An equal value neither rewrites the text nor emits changeValue.
    if (value == m_value) return;
    m_value = value;
    rewriteText();
    if (!m_settingValue) emit changeValue(m_value);
}

// Only an edited text is taken over: the shown text is the value rounded to a
// whole number, so reading it back would silently turn 12.6 into 13.
void ValueBox::takeOverText() {
    if (m_text->isModified()) {
        const QString typed = m_text->text().trimmed();
        bool isNumber = false;
        const double number = typed.toDouble(&isNumber); // "." decimal point, any locale
        // An emptied box counts as 0. Text that is not a finite number is dropped, and the rewrite
        // below puts the old value back, so "abc" over 12 shows 12 again.
        if (typed.isEmpty()) {
            applyValue(0.0);
        } else if (isNumber && std::isfinite(number)) {
            applyValue(number);
        }
    }
    rewriteText();
}

void ValueBox::step(double amount) {
    takeOverText(); // what was typed counts before the step
    // Example: 9999.5 stepped up gives 10000.5, which is clamped to 10000.
    applyValue(m_value + amount);
}

void ValueBox::rewriteText() {
    m_text->setText(formatNumber(m_value, u"0")); // also clears the edited mark
}

void ValueBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int spinW = twipsToPx(kSpinSizeTwips, this);
    const int spinH = twipsToPx(kSpinSizeTwips, this, Qt::Vertical);
    const int textH = twipsToPx(kTextHeightTwips, this, Qt::Vertical);
    m_spin->setGeometry(width() - spinW, 0, spinW, spinH);
    m_up->setGeometry(0, 0, spinW, spinH / 2);
    // The lower arrow takes the odd pixel: a 17 px panel gives an 8 px up and a 9 px down arrow.
    m_down->setGeometry(0, spinH / 2, spinW, spinH - spinH / 2);
    // The text box fills the width left of the arrow panel and is never negative in width.
    m_text->setGeometry(0, 0, std::max(0, width() - spinW), textH);
}

} // namespace talix
