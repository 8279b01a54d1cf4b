#pragma once
// Column widths of texts on a terminal: the wide characters of Japanese (kanji,
// kana, full-width forms) take two columns, half-width katakana and ASCII one.
#include <QString>
#include <QStringView>

namespace talix {

int DisplayWidth(QStringView text);
// The text followed (PadRight) or preceded (PadLeft) by spaces up to a width.
QString PadRight(const QString& text, int width);
QString PadLeft(const QString& text, int width);

} // namespace talix
