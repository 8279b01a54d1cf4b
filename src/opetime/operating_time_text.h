#pragma once
// The operating-time texts travel as fields of the comma-separated data file,
// so every text stored in the model loses its commas.
#include <QString>

namespace talix {

inline QString withoutCommas(QString text) {
    text.remove(QLatin1Char(','));
    return text;
}

} // namespace talix
