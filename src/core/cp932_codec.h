#pragma once
// Conversion between the data files' Shift-JIS (Windows code page 932) and the
// program's texts. Texts are converted here, at the file boundary, and nowhere else.
#include <QString>
#include <QStringView>

#include <optional>
#include <string>
#include <string_view>

namespace talix {

// The text of code page 932 bytes; none when the bytes are not valid in the code
// page (a lead byte without its trail byte, a byte or pair without a character).
std::optional<QString> decodeCp932(std::string_view bytes);

// True when the bytes are valid code page 932, without building the text.
bool isValidCp932(std::string_view bytes);

// Appends the code page 932 bytes of a text. Characters that the code page lacks
// but has a look-alike for (wave dash, minus sign, yen sign, ...) take the
// look-alike; false, with out unchanged, when a character has no form at all.
bool appendCp932(std::string& out, QStringView text);
// The first character of a text that the code page cannot hold; none when it holds them all.
std::optional<char32_t> firstUnwritable(QStringView text);

// True when every byte is below 0x80; the data lines of a file are.
bool isAscii(std::string_view bytes);

} // namespace talix
