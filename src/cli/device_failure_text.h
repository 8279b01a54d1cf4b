#pragma once
// One-line reasons for what ended a device action: the words and texts the
// device jobs report, and what is wrong with a serial port that no logger
// answered on.
#include <QString>

namespace talix {

// The reason for a message of the device jobs ("TimeOut", "ComPortError", the
// text-table messages); the message itself is quoted in it.
QString reasonOfDeviceMessage(const QString& message, const QString& portPath);

// Why no logger answered on a port: the path is missing, or the user may not
// open it (the dialout group is named), or nothing answered on it.
QString reasonOfUnansweredPort(const QString& portPath);

} // namespace talix
