#pragma once
// The interval list of the recording settings and the real-time start dialog:
// the model's choices for a unit ("10秒", "1分"), each entry carrying its value.
#include "core/interval_unit.h"

class QComboBox;

namespace talix {

class LoggerModel;

// Fills the list for the unit and selects the value; when the list has no such
// entry, 10 is selected. Returns the value selected.
int fillIntervalCombo(QComboBox& combo, IntervalUnit unit, const LoggerModel& model, double value);

} // namespace talix
