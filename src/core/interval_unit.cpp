/*
 * Picks the unit word from Texts; anything but Minutes reads as seconds.
 */
#include "core/interval_unit.h"

#include "core/texts.h"

namespace talix {

QString displayName(IntervalUnit unit) {
    return unit == IntervalUnit::Minutes ? Texts::minuteUnit() : Texts::secondUnit();
}

} // namespace talix
