#pragma once
// The unit of a recording interval: seconds or minutes.
#include <QString>

namespace talix {

enum class IntervalUnit { Seconds, Minutes };

// The unit word written after an interval's value ("秒", "分").
QString displayName(IntervalUnit unit);

} // namespace talix
