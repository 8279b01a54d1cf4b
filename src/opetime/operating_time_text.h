#pragma once
// Texts of the operating-time model. The texts stored in the model travel as
// fields of the comma-separated data file, so every one of them loses its
// commas; hours are shown with one decimal and "H" wherever they appear (the
// table, its header, the printout, the command line).
#include "core/format.h"
#include "core/texts.h"

#include <QString>

namespace talix {

inline QString withoutCommas(QString text) {
    text.remove(QLatin1Char(','));
    return text;
}

inline QString operatingHoursText(double hours) {
    return formatNumber(hours, u"0.0") + QLatin1Char('H');
}

// The table's threshold and total hours on one line ("閾値 13V  累積稼働時間 78.5H"), as
// the command line and the printout give them.
inline QString operatingTotalsText(double threshold, double totalHours) {
    return Texts::thresholdHeading() + QLatin1Char(' ') + generalNumberText(threshold) +
           QStringLiteral("V  ") + Texts::cumulativeOperatingTime() + QLatin1Char(' ') +
           operatingHoursText(totalHours);
}

} // namespace talix
