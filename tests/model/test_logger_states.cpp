// The word each logger state, mode and interval unit is shown as, in both wordings.
#include "core/interval_unit.h"
#include "core/texts.h"
#include "model/logger_states.h"

#include <gtest/gtest.h>

namespace talix {
namespace {

// Pairs a parameterless function that gives a displayed word with the Texts key of the word it
// must equal.
struct NameCase {
    QString (*name)();
    const char* key;
};

// Turns each enum value into its own plain function, so values of different enum types can share
// one table of function pointers.
template <auto Value> QString nameOf() {
    return displayName(Value);
}

TEST(LoggerStates, EachValueGivesItsWordInBothWordings) {
    const NameCase cases[] = {
        {&nameOf<IntervalUnit::Seconds>, "secondUnit"},
        {&nameOf<IntervalUnit::Minutes>, "minuteUnit"},
        {&nameOf<AlarmState::On>, "switchedOn"},
        {&nameOf<AlarmState::Off>, "switchedOff"},
        {&nameOf<OperationState::Stopped>, "recordingStopped"},
        {&nameOf<OperationState::Recording>, "recording"},
        {&nameOf<OperationState::Paused>, "paused"},
        {&nameOf<ReservationState::None>, "noReservation"},
        {&nameOf<ReservationState::Registered>, "reservationRegistered"},
        {&nameOf<BatteryState::Normal>, "normal"},
        {&nameOf<BatteryState::Low>, "lowVoltage"},
        {&nameOf<RecordingEndState::NoAbnormality>, "noAbnormality"},
        {&nameOf<RecordingEndState::EndedByLowBattery>, "endedByLowBattery"},
        {&nameOf<RecordMode::OneTime>, "oneTime"},
        {&nameOf<RecordMode::Loop>, "loop"},
        {&nameOf<DownloadState::NotDownloaded>, "notDownloaded"},
        {&nameOf<DownloadState::Downloaded>, "downloaded"},
        {&nameOf<UsageMode::NotSet>, "notSet"},
        {&nameOf<UsageMode::WithPowerCase>, "withPowerCase"},
        {&nameOf<UsageMode::Alone>, "standalone"},
    };
    // WordingScope switches the current wording for its lifetime, so each pass compares the words
    // against the texts for that wording. The non-empty check stops a missing key from passing by
    // matching an empty word.
    for (const Wording wording : {Wording::Japanese, Wording::English}) {
        const Texts::WordingScope scope(wording);
        for (const NameCase& c : cases) {
            const QString expected = Texts::byName(QString::fromLatin1(c.key), wording);
            EXPECT_FALSE(expected.isEmpty()) << c.key;
            EXPECT_EQ(c.name(), expected) << c.key;
        }
    }
    // Data files carry the unit word after the interval.
    const Texts::WordingScope japanese(Wording::Japanese);
    // Checks the literal word, not only its key, so a change to the text table cannot alter what
    // data files carry without this test failing.
    EXPECT_EQ(displayName(IntervalUnit::Seconds), QStringLiteral("秒"));
}

} // namespace
} // namespace talix
