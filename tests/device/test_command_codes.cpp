// The command codes: no two names share a code, and a code reads the same as
// QString (device layer) and as std::string (simulator).
#include "device/command_codes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace talix {
namespace {

// Both tests walk this array, so a code left out of it is checked neither for a duplicate nor for
// its two-character form.
constexpr CommandCode kAllCodes[] = {
    wire::kReadModel,          wire::kReadClock,        wire::kReadInterval,          wire::kReadRecordStart,
    wire::kReadReservation,    wire::kReadAlarmUpper,   wire::kReadAlarmLower,        wire::kReadRecords,
    wire::kReadMemoryPointer,  wire::kReadFirstValue,   wire::kReadSecondValue,       wire::kReadStateFlags,
    wire::kReadRecordedMode,   wire::kReadBattery,      wire::kReadRecognitionName,   wire::kReadDownloadMark,
    wire::kReadRecordMode,     wire::kReadUsageMode,    wire::kReadRecordedUsageMode, wire::kSetClock,
    wire::kStartRecording,     wire::kSetReservedStart, wire::kReserveRecording,      wire::kStopRecording,
    wire::kSetAlarmUpper,      wire::kSetAlarmLower,    wire::kSetInterval,           wire::kSetRecordMode,
    wire::kSetRecognitionName, wire::kSetDownloadMark,  wire::kSetUsageMode,
};

TEST(CommandCodes, EachNameHasItsOwnCode) {
    std::set<std::string> seen;
    // std::set::insert gives false in .second when the text is already in the set, so the second
    // name that shares a code fails and prints that code.
    for (const CommandCode code : kAllCodes)
        EXPECT_TRUE(seen.insert(std::string(code)).second) << std::string(code);
}

TEST(CommandCodes, QStringAndStdStringReadTheSameTwoCharacters) {
    for (const CommandCode code : kAllCodes) {
        const std::string text(code);
        ASSERT_EQ(text.size(), 2u);
        EXPECT_EQ(QString(code), QString::fromStdString(text));
        EXPECT_TRUE(QString::fromStdString(text) == code);
        EXPECT_TRUE(text == code);
        // A trailing space, or a character in front, must break equality for both string types, so
        // each comparison must cover the whole text and not just a prefix or a suffix.
        EXPECT_FALSE(QString::fromStdString(text + ' ') == code);
        EXPECT_FALSE(std::string("x") + text == code);
    }
    // One fixed spelling pins the text itself, which comparing the two string forms with each
    // other could never catch.
    EXPECT_EQ(QString(wire::kSetInterval), QStringLiteral("1C"));
}

} // namespace
} // namespace talix
