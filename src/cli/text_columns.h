#pragma once
// Column widths of texts on a terminal: the wide characters of Japanese (kanji,
// kana, full-width forms) take two columns, half-width katakana and ASCII one.
#include <QString>
#include <QStringView>

namespace talix {

int displayWidth(QStringView text);
// The text followed (padRight) or preceded (padLeft) by spaces up to a width.
QString padRight(const QString& text, int width);
QString padLeft(const QString& text, int width);

} // namespace talix
