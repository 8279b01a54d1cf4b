/*
 * Reads the fields of a logger reply. replyDataField trims spaces and picks the token after the
 * first space. hexField cuts a 1-based, inclusive slice of that token and hands it to hexNumber,
 * which takes one to eight hex digits of either case.
 */
#include "device/reply_field.h"

namespace talix {

QString replyDataField(const QString& reply) {
    qsizetype begin = 0;
    qsizetype end = reply.size();
    while (begin < end && reply[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && reply[end - 1] == QLatin1Char(' '))
        --end;
    const QStringView trimmed = QStringView(reply).mid(begin, end - begin);
    const qsizetype firstSpace = trimmed.indexOf(QLatin1Char(' '));
    if (firstSpace < 0) return trimmed.toString();
    // Only the piece after the first space is kept, up to the next space; "  31 00FF\r" gives
    // "00FF\r", since only spaces are trimmed.
    const QStringView rest = trimmed.mid(firstSpace + 1);
    const qsizetype nextSpace = rest.indexOf(QLatin1Char(' '));
    return (nextSpace < 0 ? rest : rest.left(nextSpace)).toString();
}

std::optional<std::uint32_t> hexNumber(QStringView text) {
    while (!text.isEmpty() && text.back() == QLatin1Char('\r'))
        text.chop(1);
    // Eight digits at most keep value * 16 + digit inside 32 bits.
    if (text.isEmpty() || text.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        std::uint32_t digit = 0;
        if (u >= u'0' && u <= u'9')
            digit = u - u'0';
        else if (u >= u'A' && u <= u'F')
            digit = u - u'A' + 10;
        else if (u >= u'a' && u <= u'f')
            digit = u - u'a' + 10;
        else
            return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

std::optional<std::uint32_t> hexField(QStringView data, int first, int last) {
    if (first < 1 || last < first || first > data.size()) return std::nullopt;
    return hexNumber(data.mid(first - 1, last - first + 1));
}

} // namespace talix
