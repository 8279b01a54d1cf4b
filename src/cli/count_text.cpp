/*
 * Builds the count phrases that talix-cli prints.
 */
#include "cli/count_text.h"

namespace talix {

QString countText(int count, QStringView noun) {
    QString text = QString::number(count) + QLatin1Char(' ');
    text += noun;
    // Every count but 1, zero included, takes the s: "0 samples".
    if (count != 1) text += QLatin1Char('s');
    return text;
}

QString partCountText(int done, int total, QStringView noun) {
    return QString::number(done) + QStringLiteral(" of ") + countText(total, noun);
}

} // namespace talix
