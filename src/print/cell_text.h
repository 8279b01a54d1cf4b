#pragma once
// The text of a table cell: cut to the longest leading part narrower than the
// room of the cell, but never less than its first character.
#include <QString>

#include <functional>

namespace talix {

// `width` measures a text in the unit of `room`. Characters are kept whole
// (a surrogate pair is one character).
QString cellText(const QString& text, double room, const std::function<double(const QString&)>& width);

} // namespace talix
