#pragma once
// The fields of the command's csv and json output, the same in every command:
// a CSV field quoted only when it must be, hours rounded to one decimal.
#include <QString>

namespace talix {

QString csvField(const QString& text);
double oneDecimal(double hours);

} // namespace talix
