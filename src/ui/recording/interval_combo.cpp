/*
 * Refills the combo with the model's interval choices for the unit, each item carrying its integer
 * value, then selects the requested value or else 10.
 */
#include "ui/recording/interval_combo.h"

#include "core/texts.h"
#include "model/recording_request.h"

#include <QComboBox>

#include <cmath>

namespace talix {

namespace {

constexpr int kFallbackInterval = 10;

} // namespace

int fillIntervalCombo(QComboBox& combo, IntervalUnit unit, const LoggerModel& model, double value) {
    combo.clear();
    const QString unitText = displayName(unit);
    for (const int choice : intervalChoices(unit, model))
        combo.addItem(QString::number(choice) + unitText, choice);
    int index = -1;
    // Only a whole value is looked up. Example: 10.0 finds the item 10, while 2.5 goes straight to
    // the fallback.
    if (std::abs(value - std::round(value)) < 1e-9)
        index = combo.findData(static_cast<int>(std::lround(value)));
    // When neither the value nor 10 is in the list, index stays −1.
    if (index < 0) index = combo.findData(kFallbackInterval);
    combo.setCurrentIndex(index);
    return combo.itemData(index).toInt();
}

} // namespace talix
