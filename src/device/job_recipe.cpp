#include "device/job_recipe.h"

#include "device/command_line_builder.h"
#include "device/transaction.h"
#include "model/logger_status.h"

namespace talix {

void addCommand(Transaction& transaction, const QString& code, const QString& parameter) {
    transaction.addCommand(code, buildCommandLine(code, parameter), QString());
}

void addStatusRead(Transaction& transaction, const LoggerStatus& probe) {
    for (const char* code : {"00", "02", "12", "13", "15", "23", "42", "44", "45", "47", "49", "50"})
        addCommand(transaction, QLatin1String(code));
    if (probe.model.alarmUpperDataNumber() > 0) addCommand(transaction, QStringLiteral("1A"));
    if (probe.model.alarmLowerDataNumber() > 0) addCommand(transaction, QStringLiteral("1B"));
    if (probe.hasUsageModes()) {
        addCommand(transaction, QStringLiteral("61"));
        addCommand(transaction, QStringLiteral("62"));
    }
}

void addAlarmSettings(Transaction& transaction, const LoggerStatus& request, const LoggerStatus& probe) {
    if (probe.model.alarmUpperDataNumber() > 0)
        addCommand(transaction, QStringLiteral("18"), alarmUpperParameter(request));
    if (probe.model.alarmLowerEnabled())
        addCommand(transaction, QStringLiteral("19"), alarmLowerParameter(request));
}

void addRecordingSetup(Transaction& transaction, const LoggerStatus& request, const LoggerStatus& probe,
                       double nowDayNumber) {
    if (request.hasUsageModes() && request.usageMode != UsageMode::NotSet)
        addCommand(transaction, QStringLiteral("60"), talixModeParameter(request));
    addCommand(transaction, QStringLiteral("46"),
               recoNameParameter(request.recognitionName.value_or(QString())));
    addCommand(transaction, QStringLiteral("43"), recordModeParameter(request));
    addCommand(transaction, QStringLiteral("01"), clockParameter(nowDayNumber));
    addAlarmSettings(transaction, request, probe);
}

void addRealTimeSample(Transaction& transaction, const LoggerStatus& probe) {
    addCommand(transaction, QStringLiteral("31"));
    if (probe.model.oneDataSize() >= 4) addCommand(transaction, QStringLiteral("32"));
}

} // namespace talix
