/*
 * Counts terminal columns, two for East Asian wide characters and one for all others, and pads
 * texts to a column width with spaces, for aligned text columns.
 */
#include "cli/text_columns.h"

#include <QList>

#include <algorithm>

namespace talix {

namespace {

// The East Asian wide and full-width ranges a logger's texts can hold.
bool isWide(char32_t c) {
    // Ranges of code points counted as two columns. The half-width katakana at 0xFF61 and above
    // fall outside them, so they count as one.
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

QString spaces(const QString& text, int width) {
    // A text already wider than width gets no spaces, since negative counts become 0.
    return QString(std::max(0, width - displayWidth(text)), QLatin1Char(' '));
}

} // namespace

int displayWidth(QStringView text) {
    int width = 0;
    // toUcs4 joins surrogate pairs, so a character beyond 0xFFFF counts once. "温度" gives 4.
    for (const uint c : text.toUcs4())
        width += isWide(c) ? 2 : 1;
    return width;
}

QString padRight(const QString& text, int width) {
    return text + spaces(text, width);
}

QString padLeft(const QString& text, int width) {
    return spaces(text, width) + text;
}

} // namespace talix
