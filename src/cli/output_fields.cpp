/*
 * Quotes a CSV field only when it holds a comma, quote, CR or LF, doubling each inner quote;
 * oneDecimal rounds hours to one decimal through roundHalfAway.
 */
#include "cli/output_fields.h"

#include "core/numbers.h"

namespace talix {

QString csvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    return QLatin1Char('"') + QString(text).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

double oneDecimal(double hours) {
    return roundHalfAway(hours, 1);
}

} // namespace talix
