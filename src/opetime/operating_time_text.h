#pragma once
// Texts of the operating-time model. The texts stored in the model travel as
// fields of the comma-separated data file, so every one of them loses its
// commas; hours are shown with one decimal and "H" wherever they appear (the
// table, its header, the printout, the command line).
#include "core/format.h"

#include <QString>

namespace talix {

inline QString withoutCommas(QString text) {
    text.remove(QLatin1Char(','));
    return text;
}

inline QString operatingHoursText(double hours) {
    return formatNumber(hours, u"0.0") + QLatin1Char('H');
}

} // namespace talix
