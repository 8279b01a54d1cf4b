/*
 * Maps each logger state and mode to its display word from the shared text table. Enums with two
 * values test one value and give the other word for everything else, so any BatteryState other
 * than Low reads as normal.
 */
#include "model/logger_states.h"

#include "core/texts.h"

namespace talix {

QString displayName(OperationState state) {
    switch (state) {
    case OperationState::Stopped:
        return Texts::recordingStopped();
    case OperationState::Recording:
        return Texts::recording();
    case OperationState::Paused:
        return Texts::paused();
    }
    // Reached only for a value outside the three enumerators, such as one cast from an unchecked
    // integer, and then yields an empty text.
    return {};
}

QString displayName(ReservationState state) {
    return state == ReservationState::Registered ? Texts::reservationRegistered() : Texts::noReservation();
}

QString displayName(BatteryState state) {
    return state == BatteryState::Low ? Texts::lowVoltage() : Texts::normal();
}

QString displayName(RecordingEndState state) {
    return state == RecordingEndState::EndedByLowBattery ? Texts::endedByLowBattery()
                                                         : Texts::noAbnormality();
}

QString displayName(RecordMode mode) {
    return mode == RecordMode::Loop ? Texts::loop() : Texts::oneTime();
}

QString displayName(DownloadState state) {
    return state == DownloadState::Downloaded ? Texts::downloaded() : Texts::notDownloaded();
}

QString displayName(AlarmState state) {
    return state == AlarmState::On ? Texts::switchedOn() : Texts::switchedOff();
}

QString displayName(UsageMode mode) {
    switch (mode) {
    case UsageMode::NotSet:
        return Texts::notSet();
    case UsageMode::WithPowerCase:
        return Texts::withPowerCase();
    case UsageMode::Alone:
        return Texts::standalone();
    }
    // Same fallback as for the operation state: a usage mode outside the enumerators gives an
    // empty text.
    return {};
}

} // namespace talix
