#pragma once
// Reading the fields of a reply: the data field and hexadecimal numbers at
// fixed 1-based positions.
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace talix {

// Spaces removed at both ends, then the second space-separated piece, or the
// whole text when it has no space. It still ends with the carriage return.
QString replyDataField(const QString& reply);

// The characters at positions first..last (1-based, both included) read as an
// unsigned hexadecimal number. A trailing carriage return is ignored; any other
// character that is not a hex digit, or no digit at all, gives none.
std::optional<std::uint32_t> hexField(QStringView data, int first, int last);

// The whole text read as one hexadecimal number (at most 8 digits), trailing
// carriage returns ignored.
std::optional<std::uint32_t> hexNumber(QStringView text);

} // namespace talix
