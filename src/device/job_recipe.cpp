#include "device/job_recipe.h"

#include "device/command_line_builder.h"
#include "device/command_parameter.h"
#include "model/hard_status.h"

namespace talix {

void AddCommand(Class_CommandParameter& transaction, const QString& code, const QString& parameter) {
    transaction.Add_OutCommand(code, BuildCommandLine(code, parameter), QString());
}

void AddStatusRead(Class_CommandParameter& transaction, const Class_HardStatus& probe) {
    for (const char* code : {"00", "02", "12", "13", "15", "23", "42", "44", "45", "47", "49", "50"})
        AddCommand(transaction, QLatin1String(code));
    if (probe.HARDSTAT_MODEL.AlarmUpperDataNumber() > 0) AddCommand(transaction, QStringLiteral("1A"));
    if (probe.HARDSTAT_MODEL.AlarmLowerDataNumber() > 0) AddCommand(transaction, QStringLiteral("1B"));
    if (probe.TALIX_MODE_Enabled()) {
        AddCommand(transaction, QStringLiteral("61"));
        AddCommand(transaction, QStringLiteral("62"));
    }
}

void AddAlarmSettings(Class_CommandParameter& transaction, const Class_HardStatus& request,
                      const Class_HardStatus& probe) {
    if (probe.HARDSTAT_MODEL.AlarmUpperDataNumber() > 0)
        AddCommand(transaction, QStringLiteral("18"), AlarmUpperParameter(request));
    if (probe.HARDSTAT_MODEL.AlarmLowerEnabled())
        AddCommand(transaction, QStringLiteral("19"), AlarmLowerParameter(request));
}

void AddRecordingSetup(Class_CommandParameter& transaction, const Class_HardStatus& request,
                       const Class_HardStatus& probe, double nowDayNumber) {
    if (request.TALIX_MODE_Enabled() && request.TalixMode_Now != 0)
        AddCommand(transaction, QStringLiteral("60"), TalixModeParameter(request));
    AddCommand(transaction, QStringLiteral("46"),
               RecoNameParameter(request.HARDSTAT_RECOGNITION_NAME.value_or(QString())));
    AddCommand(transaction, QStringLiteral("43"), RecModeParameter(request));
    AddCommand(transaction, QStringLiteral("01"), ClockParameter(nowDayNumber));
    AddAlarmSettings(transaction, request, probe);
}

void AddRealTimeSample(Class_CommandParameter& transaction, const Class_HardStatus& probe) {
    AddCommand(transaction, QStringLiteral("31"));
    if (probe.HARDSTAT_MODEL.OneDataSize() >= 4) AddCommand(transaction, QStringLiteral("32"));
}

} // namespace talix
