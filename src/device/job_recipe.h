#pragma once
// The command lists of the device jobs. probe is the status record taken right
// after the last model reply: its model decides which optional commands go out.
// request holds the settings the user asked for.
#include <QString>

namespace talix {

class Transaction;
class LoggerStatus;

// Appends one command line with an empty memo.
void addCommand(Transaction& transaction, const QString& code, const QString& parameter = {});

// "00" "02" "12" "13" "15" "23" "42" "44" "45" "47" "49" "50", then "1A" / "1B" for
// models with upper / lower alarms and "61" "62" for models with a usage mode.
void addStatusRead(Transaction& transaction, const LoggerStatus& probe);

// "60" (models with a usage mode, when one was chosen), "46", "43", "01" with the
// PC clock, "18" / "19" for models with alarms: what a recording start and a
// reservation send first.
void addRecordingSetup(Transaction& transaction, const LoggerStatus& request, const LoggerStatus& probe,
                       double nowDayNumber);

// "18" for models with an upper alarm, "19" for models with a lower alarm.
void addAlarmSettings(Transaction& transaction, const LoggerStatus& request, const LoggerStatus& probe);

// "31", and "32" for models with two values a point.
void addRealTimeSample(Transaction& transaction, const LoggerStatus& probe);

} // namespace talix
