#pragma once
// Command lines of the logger's wire protocol: code, one space, a parameter of
// fixed-width upper-case hexadecimal fields, carriage return. The space is sent
// also when the parameter is empty ("02 \r").
#include <QString>

namespace talix {

class Class_HardStatus;

QString BuildCommandLine(const QString& code, const QString& parameter);

// Upper-case hexadecimal padded with "0" to the width; only the last digits
// remain when the value has more (negative values as 32-bit two's complement).
QString HexDigits(long long value, int width);
inline QString H2(long long value) {
    return HexDigits(value, 2);
}
inline QString H4(long long value) {
    return HexDigits(value, 4);
}

// Parameters of the setting commands.
QString ClockParameter(double dayNumber);                      // "01": YYMMDDhhmmss
QString IntervalParameter(const Class_HardStatus& request);    // "11", "16", "1C": UUVV
QString ReservationParameter(const Class_HardStatus& request); // "14": DDhhmm
QString AlarmUpperParameter(const Class_HardStatus& request);  // "18"
QString AlarmLowerParameter(const Class_HardStatus& request);  // "19"
QString AlarmParameter(double celsius, int alarmStatus);       // count of the temperature, bit 15 when on (2)
QString RecModeParameter(const Class_HardStatus& request);     // "43": "01" loop, "00" one-time
QString RecoNameParameter(const QString& name);                // "46": four characters as H2 codes
QString TalixModeParameter(const Class_HardStatus& request);   // "60": "01" with power case, else "00"
QString BlockParameter(int first, int last);                   // "21": H4 first, H4 last

} // namespace talix
