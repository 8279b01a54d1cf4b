#pragma once
// Words for the status values of the device status record and the recording settings.
#include <QString>
#include <optional>

namespace talix {

// Codes 0 to 18 give their word from the text table (0 "秒", 1 "分", ... 18 "ms");
// no value gives Texts::notSet() ("未設定"); any other code gives an empty text.
QString statusText(std::optional<int> code);

} // namespace talix
