#pragma once
// Command lines of the logger's wire protocol: code, one space, a parameter of
// fixed-width upper-case hexadecimal fields, carriage return. The space is sent
// also when the parameter is empty ("02 \r").
#include "model/logger_states.h"

#include <QString>

namespace talix {

class LoggerStatus;

QString buildCommandLine(const QString& code, const QString& parameter);

// Upper-case hexadecimal padded with "0" to the width; only the last digits
// remain when the value has more (negative values as 32-bit two's complement).
QString hexDigits(long long value, int width);
inline QString h2(long long value) {
    return hexDigits(value, 2);
}
inline QString h4(long long value) {
    return hexDigits(value, 4);
}

// Parameters of the setting commands.
QString clockParameter(double dayNumber);                  // "01": YYMMDDhhmmss
QString intervalParameter(const LoggerStatus& request);    // "11", "16", "1C": UUVV
QString reservationParameter(const LoggerStatus& request); // "14": DDhhmm
QString alarmUpperParameter(const LoggerStatus& request);  // "18"
QString alarmLowerParameter(const LoggerStatus& request);  // "19"
QString alarmParameter(double celsius, AlarmState state);  // count of the temperature, bit 15 when on
QString recordModeParameter(const LoggerStatus& request);  // "43": "01" loop, "00" one-time
QString recoNameParameter(const QString& name);            // "46": the four code page 932 bytes as H2
QString talixModeParameter(const LoggerStatus& request);   // "60": "01" with power case, else "00"
QString blockParameter(int first, int last);               // "21": H4 first, H4 last

} // namespace talix
