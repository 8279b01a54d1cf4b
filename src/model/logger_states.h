#pragma once
// The states a logger reports and the modes it records in, each with the word
// the status record shows for it.
#include <QString>

namespace talix {

enum class OperationState { Stopped, Recording, Paused };
enum class ReservationState { None, Registered };
enum class BatteryState { Normal, Low };
enum class RecordingEndState { NoAbnormality, EndedByLowBattery };
enum class RecordMode { OneTime, Loop };
enum class DownloadState { NotDownloaded, Downloaded };
enum class AlarmState { On, Off };
// How a model with usage modes records: with the power case or alone; NotSet
// for models without usage modes and before one was read or chosen.
enum class UsageMode { NotSet, WithPowerCase, Alone };

QString displayName(OperationState state);
QString displayName(ReservationState state);
QString displayName(BatteryState state);
QString displayName(RecordingEndState state);
QString displayName(RecordMode mode);
QString displayName(DownloadState state);
QString displayName(AlarmState state);
QString displayName(UsageMode mode);

} // namespace talix
