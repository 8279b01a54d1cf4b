#pragma once
// Shared pieces of the data-window tests: small data sets and the scripted user
// of the tests' shared support, and twips as the test screen's pixels.
#include "support/scripted_prompt.h"
#include "support/small_data_sets.h"
#include "ui/common/twips.h"

#include <cmath>

namespace talix::test {

inline int px(double twips, Qt::Orientation axis = Qt::Horizontal) {
    return static_cast<int>(std::lround(twipsToPixels(twips, nullptr, axis)));
}

} // namespace talix::test
