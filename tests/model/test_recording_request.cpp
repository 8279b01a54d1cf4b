// What a recording request may hold: the reserved start's window, the interval
// choices of a model, the recognition names a logger can keep.
#include "core/day_time.h"
#include "model/logger_status.h"
#include "model/recording_request.h"

#include "support/qt_print_to.h"

#include <gtest/gtest.h>

using namespace talix;

namespace {

// Turns a day number back into calendar fields, so expectations compare fields rather than
// floating-point day numbers.
CalendarTime at(double dayNumber) {
    return splitDayNumber(dayNumber);
}

// Seconds are always 0 here, like the minute-based times under test.
CalendarTime cal(int y, int mo, int d, int h, int mi) {
    return CalendarTime{y, mo, d, h, mi, 0};
}

} // namespace

// earliest is the next whole minute, with seconds dropped: 10:30:15 gives 10:31. proposed is the
// next ten-minute mark after earliest, so 10:20 gives 10:30. latest is the same day next month,
// one minute before the current minute: 3/15 10:20 gives 4/15 10:19. When that day does not exist,
// latest is 23:59 on the month's last day, so 31 January gives 29 February in 2024.
TEST(ReservationWindow, EarliestProposedAndLatestFollowTheCalendar) {
    const struct {
        const char* what;
        CalendarTime now;
        CalendarTime earliest, proposed, latest;
    } cases[] = {
        {"within a month",
         {2024, 3, 15, 10, 20, 0},
         cal(2024, 3, 15, 10, 21),
         cal(2024, 3, 15, 10, 30),
         cal(2024, 4, 15, 10, 19)},
        {"seconds are dropped",
         {2024, 1, 1, 10, 30, 15},
         cal(2024, 1, 1, 10, 31),
         cal(2024, 1, 1, 10, 40),
         cal(2024, 2, 1, 10, 29)},
        {"earliest on a ten goes to the next ten",
         {2024, 5, 2, 10, 19, 59},
         cal(2024, 5, 2, 10, 20),
         cal(2024, 5, 2, 10, 30),
         cal(2024, 6, 2, 10, 18)},
        {"proposal crosses the hour",
         {2024, 5, 2, 10, 51, 0},
         cal(2024, 5, 2, 10, 52),
         cal(2024, 5, 2, 11, 0),
         cal(2024, 6, 2, 10, 50)},
        {"31 January: February's last day, leap year",
         {2024, 1, 31, 23, 55, 30},
         cal(2024, 1, 31, 23, 56),
         cal(2024, 2, 1, 0, 0),
         cal(2024, 2, 29, 23, 59)},
        {"31 January: February's last day",
         {2025, 1, 31, 23, 55, 30},
         cal(2025, 1, 31, 23, 56),
         cal(2025, 2, 1, 0, 0),
         cal(2025, 2, 28, 23, 59)},
        {"29 January in a common year",
         {2025, 1, 29, 8, 0, 0},
         cal(2025, 1, 29, 8, 1),
         cal(2025, 1, 29, 8, 10),
         cal(2025, 2, 28, 23, 59)},
        {"leap day",
         {2024, 2, 29, 12, 0, 0},
         cal(2024, 2, 29, 12, 1),
         cal(2024, 2, 29, 12, 10),
         cal(2024, 3, 29, 11, 59)},
        {"31 March: April has 30 days",
         {2024, 3, 31, 9, 0, 0},
         cal(2024, 3, 31, 9, 1),
         cal(2024, 3, 31, 9, 10),
         cal(2024, 4, 30, 23, 59)},
        {"30 April into a 31-day month",
         {2024, 4, 30, 9, 0, 0},
         cal(2024, 4, 30, 9, 1),
         cal(2024, 4, 30, 9, 10),
         cal(2024, 5, 30, 8, 59)},
        {"year end",
         {2024, 12, 31, 23, 59, 59},
         cal(2025, 1, 1, 0, 0),
         cal(2025, 1, 1, 0, 10),
         cal(2025, 1, 31, 23, 58)},
        {"midnight: the latest is the day before",
         {2024, 6, 10, 0, 0, 0},
         cal(2024, 6, 10, 0, 1),
         cal(2024, 6, 10, 0, 10),
         cal(2024, 7, 9, 23, 59)},
    };
    // The window contains its three times, but not a minute before earliest or a minute after
    // latest. kOneMinute is a minute in day-number units.
    for (const auto& c : cases) {
        const ReservationWindow w = reservationWindow(makeDayNumber(c.now));
        EXPECT_EQ(at(w.earliest), c.earliest) << c.what;
        EXPECT_EQ(at(w.proposed), c.proposed) << c.what;
        EXPECT_EQ(at(w.latest), c.latest) << c.what;
        EXPECT_TRUE(w.contains(w.earliest) && w.contains(w.proposed) && w.contains(w.latest)) << c.what;
        EXPECT_FALSE(w.contains(w.earliest - kOneMinute)) << c.what;
        EXPECT_FALSE(w.contains(w.latest + kOneMinute)) << c.what;
    }
}

// The year and month of the reserved time are ignored. The result is the first time at or after
// the current minute that has that day, hour and minute. Months lacking the day are skipped: a
// reserved 30th from 31 January 2028 lands on 30 March.
TEST(ReservedStart, TheLoggersDayHourAndMinuteMeanTheNextSuchTimeFromItsClock) {
    const struct {
        const char* what;
        CalendarTime now;
        CalendarTime reserved; // only day, hour and minute count
        CalendarTime date;
    } cases[] = {
        {"later today", cal(2026, 12, 14, 5, 0), cal(1999, 12, 14, 5, 40), cal(2026, 12, 14, 5, 40)},
        {"this very minute", {2026, 12, 14, 5, 40, 30}, cal(1999, 12, 14, 5, 40), cal(2026, 12, 14, 5, 40)},
        {"a minute ago: next month", cal(2026, 11, 14, 5, 41), cal(1999, 12, 14, 5, 40),
         cal(2026, 12, 14, 5, 40)},
        {"a later day this month", cal(2026, 11, 20, 0, 0), cal(1999, 12, 28, 0, 0), cal(2026, 11, 28, 0, 0)},
        {"an earlier day: next month", cal(2026, 11, 20, 0, 0), cal(1999, 12, 14, 5, 0),
         cal(2026, 12, 14, 5, 0)},
        {"into the next year", cal(2026, 12, 20, 0, 0), cal(1999, 12, 3, 9, 0), cal(2027, 1, 3, 9, 0)},
        {"the 31st passes over November", cal(2026, 10, 31, 12, 0), cal(1999, 12, 31, 8, 0),
         cal(2026, 12, 31, 8, 0)},
        {"the 30th passes over February", cal(2028, 1, 31, 0, 0), cal(1999, 12, 30, 0, 0),
         cal(2028, 3, 30, 0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(at(reservedStartAfter(makeDayNumber(c.reserved), makeDayNumber(c.now))), c.date) << c.what;
}

// Without a reservation, 15000 one-minute intervals (10 days 10 hours) are added to now, seconds
// kept: 1 Jan 10:00:30 becomes 11 Jan 20:00:30. From the reservation only 14999 are added: 2 Jan
// 00:00 becomes 12 Jan 09:59.
TEST(RecordingRequest, EndEstimateCountsEveryRecordFromNowOrAllButTheFirstFromTheReservation) {
    LoggerStatus request; // model 3: 15000 points
    request.recordInterval = 1;
    request.recordIntervalUnit = IntervalUnit::Minutes;
    const double now = makeDayNumber(2024, 1, 1, 10, 0, 30);
    EXPECT_EQ(at(estimatedRecordingEnd(request, now, std::nullopt)), (CalendarTime{2024, 1, 11, 20, 0, 30}));
    const double start = makeDayNumber(2024, 1, 2, 0, 0);
    EXPECT_EQ(at(estimatedRecordingEnd(request, now, start)), (CalendarTime{2024, 1, 12, 9, 59, 0}));
    request.recordIntervalUnit = IntervalUnit::Seconds; // 15000 one-second intervals
    // 15000 s is 4 h 10 min after 10:00:30.
    EXPECT_EQ(at(estimatedRecordingEnd(request, now, std::nullopt)), (CalendarTime{2024, 1, 1, 14, 10, 30}));
}

// Second choices run from the model's minimum up to 59. Minute choices are a fixed list up to 240.
TEST(RecordingRequest, IntervalChoicesStartAtTheModelsMinimum) {
    LoggerModel voltage;
    voltage.model = 0; // 1 s minimum
    LoggerModel thermocouple;
    thermocouple.model = 5; // 5 s minimum
    EXPECT_EQ(intervalChoices(IntervalUnit::Seconds, voltage).front(), 1);
    EXPECT_EQ(intervalChoices(IntervalUnit::Seconds, voltage).back(), 59);
    EXPECT_EQ(intervalChoices(IntervalUnit::Seconds, thermocouple).front(), 5);
    EXPECT_EQ(intervalChoices(IntervalUnit::Minutes, voltage),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 30, 40, 50, 60, 90, 120, 180, 240}));
    EXPECT_TRUE(isIntervalChoice(IntervalUnit::Seconds, 10, voltage));
    // 2 s is below the thermocouple model's 5 s minimum; 60 s is not a second choice; 11 min is
    // not in the minute list.
    EXPECT_FALSE(isIntervalChoice(IntervalUnit::Seconds, 2, thermocouple));
    EXPECT_FALSE(isIntervalChoice(IntervalUnit::Seconds, 60, voltage));
    EXPECT_FALSE(isIntervalChoice(IntervalUnit::Minutes, 11, voltage));
    EXPECT_TRUE(isIntervalChoice(IntervalUnit::Minutes, 240, voltage));
}

// A whole number is followed by s, sec, m or min, with an optional space, and an upper-case M is
// also accepted. A missing number or unit, hours, a sign, a decimal point or an empty text gives
// nullopt.
TEST(RecordingRequest, IntervalTextsOfTheCommandLine) {
    const struct {
        const char* text;
        std::optional<std::pair<IntervalUnit, int>> unitValue;
    } cases[] = {
        {"10s", std::pair{IntervalUnit::Seconds, 10}},
        {"5m", std::pair{IntervalUnit::Minutes, 5}},
        {"5 min", std::pair{IntervalUnit::Minutes, 5}},
        {"240M", std::pair{IntervalUnit::Minutes, 240}},
        {"10sec", std::pair{IntervalUnit::Seconds, 10}},
        {"10", std::nullopt},
        {"s", std::nullopt},
        {"10h", std::nullopt},
        {"-5m", std::nullopt},
        {"1.5m", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto parsed = parseIntervalText(QString::fromLatin1(c.text));
        // has_value is asserted equal first, so the expectation is dereferenced only when both
        // sides hold a value.
        ASSERT_EQ(parsed.has_value(), c.unitValue.has_value()) << c.text;
        if (parsed) {
            EXPECT_EQ((std::pair{parsed->unit, parsed->value}), *c.unitValue) << c.text;
        }
    }
}

// Half-width kana, spaces, hyphens and underscores pass. Full-width and accented characters, and a
// tab, fail as NotSingleByte. A listed character fails as Forbidden.
TEST(RecordingRequest, RecognitionNamesHoldOnlySingleByteCharactersAndNoForbiddenOne) {
    EXPECT_EQ(forbiddenNameCharacterList(), QStringLiteral("\\ / : * ? \" < > |"));
    const struct {
        const char16_t* name;
        NameFault fault;
        char16_t character;
    } cases[] = {
        {u"AB", NameFault::None, 0},
        {u"ｱｲｳｴ", NameFault::None, 0},
        {u"    ", NameFault::None, 0},
        {u"A-1_", NameFault::None, 0},
        {u"A/B", NameFault::Forbidden, u'/'},
        {u"x|", NameFault::Forbidden, u'|'},
        {u"ア", NameFault::NotSingleByte, u'ア'},
        {u"Ａ", NameFault::NotSingleByte, u'Ａ'},
        {u"é", NameFault::NotSingleByte, u'é'},
        {u"A\tB", NameFault::NotSingleByte, u'\t'},
    };
    for (const auto& c : cases) {
        const NameCheck check = checkRecognitionName(QString::fromUtf16(c.name));
        EXPECT_EQ(check.fault, c.fault) << QString::fromUtf16(c.name).toStdString();
        if (c.fault != NameFault::None) {
            // The reported character is compared only when there is a fault.
            EXPECT_EQ(check.character, QChar(c.character));
        }
    }
}

// setReservation copies the current interval and unit into the reserved fields and stores the
// start.
TEST(RecordingRequest, AReservationTakesTheRecordingIntervalAndAlarmsAreSentInWholeDegrees) {
    LoggerStatus request;
    request.recordInterval = 5;
    request.recordIntervalUnit = IntervalUnit::Minutes;
    setReservation(request, makeDayNumber(2024, 1, 2, 3, 40));
    EXPECT_EQ(request.reservedInterval, 5);
    EXPECT_EQ(request.reservedIntervalUnit, IntervalUnit::Minutes);
    EXPECT_EQ(at(*request.reservedStart), cal(2024, 1, 2, 3, 40));

    request.alarmUpperCelsius = 35.5;
    request.alarmLowerCelsius = -10.5;
    // In mode 0 the Celsius halves round away from zero: 35.5 becomes 36 and -10.5 becomes -11.
    roundAlarmsForSending(request, 0);
    EXPECT_EQ(request.alarmUpperCelsius, 36);
    EXPECT_EQ(request.alarmLowerCelsius, -11);
    request.alarmUpperCelsius = 35.0; // 95 F exactly
    request.setAlarmLowerFahrenheit(40.6);
    // In mode 1 rounding is done in Fahrenheit: 40.6 °F becomes 41, and 35 °C stays 95 °F. The
    // results are read back through a conversion, hence the tolerance.
    roundAlarmsForSending(request, 1);
    EXPECT_NEAR(*request.alarmUpperFahrenheit(), 95, 1e-9);
    EXPECT_NEAR(*request.alarmLowerFahrenheit(), 41, 1e-9);
}
