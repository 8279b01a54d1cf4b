/*
 * Builds the command lists of the jobs by appending lines to a transaction in the order they go
 * out. Each line is made from a code and a parameter through buildCommandLine, with an empty memo.
 * The probe status decides the optional lines: alarm commands by the model's alarm data,
 * usage-mode commands by hasUsageModes, and the second real-time read by the size of one data
 * point.
 */
#include "device/job_recipe.h"

#include "device/command_codes.h"
#include "device/command_line_builder.h"
#include "device/transaction.h"
#include "model/logger_status.h"

namespace talix {

void addCommand(Transaction& transaction, const QString& code, const QString& parameter) {
    // The bare code is stored next to the full line, so the end handlers can match each reply to
    // its command by code.
    transaction.addCommand(code, buildCommandLine(code, parameter), QString());
}

void addStatusRead(Transaction& transaction, const LoggerStatus& probe) {
    for (const CommandCode code :
         {wire::kReadModel, wire::kReadClock, wire::kReadInterval, wire::kReadRecordStart,
          wire::kReadReservation, wire::kReadMemoryPointer, wire::kReadStateFlags, wire::kReadRecordedMode,
          wire::kReadBattery, wire::kReadRecognitionName, wire::kReadDownloadMark, wire::kReadRecordMode})
        addCommand(transaction, code);
    // A data number of 0 means the model has no such alarm, and the read is left out.
    if (probe.model.alarmUpperDataNumber() > 0) addCommand(transaction, wire::kReadAlarmUpper);
    if (probe.model.alarmLowerDataNumber() > 0) addCommand(transaction, wire::kReadAlarmLower);
    if (probe.hasUsageModes()) {
        addCommand(transaction, wire::kReadUsageMode);
        addCommand(transaction, wire::kReadRecordedUsageMode);
    }
}

void addAlarmSettings(Transaction& transaction, const LoggerStatus& request, const LoggerStatus& probe) {
    if (probe.model.alarmUpperDataNumber() > 0)
        addCommand(transaction, wire::kSetAlarmUpper, alarmUpperParameter(request));
    // The lower alarm is chosen by alarmLowerEnabled, not by its data number as in addStatusRead.
    if (probe.model.alarmLowerEnabled())
        addCommand(transaction, wire::kSetAlarmLower, alarmLowerParameter(request));
}

void addRecordingSetup(Transaction& transaction, const LoggerStatus& request, const LoggerStatus& probe,
                       double nowDayNumber) {
    // Sent only for models with usage modes, and only when the user picked one; NotSet sends
    // nothing.
    if (request.hasUsageModes() && request.usageMode != UsageMode::NotSet)
        addCommand(transaction, wire::kSetUsageMode, talixModeParameter(request));
    // Without a requested name, an empty string goes to recoNameParameter.
    addCommand(transaction, wire::kSetRecognitionName,
               recoNameParameter(request.recognitionName.value_or(QString())));
    addCommand(transaction, wire::kSetRecordMode, recordModeParameter(request));
    // The PC time is taken when the list is built, and the clock goes after name and record mode
    // but before the alarms.
    addCommand(transaction, wire::kSetClock, clockParameter(nowDayNumber));
    addAlarmSettings(transaction, request, probe);
}

void addRealTimeSample(Transaction& transaction, const LoggerStatus& probe) {
    addCommand(transaction, wire::kReadFirstValue);
    // A point of four or more bytes carries a second value, which needs its own read.
    if (probe.model.oneDataSize() >= 4) addCommand(transaction, wire::kReadSecondValue);
}

} // namespace talix
