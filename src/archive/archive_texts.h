#pragma once
// How the archive writes days and times in its tables: 'yyyy-MM-dd' and
// 'yyyy-MM-dd HH:mm:ss', texts that sort as they read.
#include <QString>

#include <cstdint>
#include <optional>

namespace talix {

QString dayText(std::int64_t dayNumber);
QString secondText(std::int64_t second);
// A stored time back as a second; none for a text that is not one.
std::optional<std::int64_t> secondOfText(const QString& text);

} // namespace talix
