#pragma once
// The rules of a recording request, shared by the recording settings dialog and
// talix-cli: when a reserved start may lie, which intervals a model offers, which
// recognition names a logger can hold, and how a request record is prepared from
// the user's choices before a job sends it.
#include "core/interval_unit.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

namespace talix {

class LoggerModel;
class LoggerStatus;

// ---- Reserved start ----

// The logger keeps only day of month, hour and minute of a reserved start, so a
// reservation reaches at most one month ahead.
struct ReservationWindow {
    double earliest = 0; // the next whole minute
    double proposed = 0; // the first multiple of ten minutes after the earliest
    double latest = 0;   // one minute before the same day, hour and minute next month
    bool contains(double start) const;
};

// The window for a request made at now (a day number). When next month has no
// such day, the latest start is 23:59 of next month's last day.
ReservationWindow reservationWindow(double now);

// A day number with the seconds dropped (whole minutes).
double wholeMinute(double dayNumber);

// The date a reserved start read from a logger stands for: the logger gives only
// its day of month, hour and minute (any month and year in `reserved`), meaning
// the first such time at or after the whole minute of `now`; months without that
// day are passed over.
double reservedStartAfter(double reserved, double now);

// Estimated time of the last record: from now, or from the reserved start when
// there is one (its first record is taken at the start).
double estimatedRecordingEnd(const LoggerStatus& request, double now, std::optional<double> reservedStart);

// ---- Interval ----

// The interval values offered for a unit: seconds from the model's minimum to
// 59, minutes from a fixed list of 1 to 240.
std::vector<int> intervalChoices(IntervalUnit unit, const LoggerModel& model);
bool isIntervalChoice(IntervalUnit unit, int value, const LoggerModel& model);
// Reads "10s", "5m" (also "10 s", "5min", "10sec"); none for anything else.
struct IntervalText {
    IntervalUnit unit = IntervalUnit::Seconds;
    int value = 0;
};
std::optional<IntervalText> parseIntervalText(QStringView text);

// ---- Recognition name ----

inline constexpr int kRecognitionNameLength = 4;

// The nine characters a name may not hold, separated by single spaces.
QString forbiddenNameCharacterList();
// The first character of a name that the logger cannot hold: a forbidden one, or
// one that is not a single byte of code page 932 (ASCII and half-width
// katakana). None when the name is fine.
enum class NameFault { None, Forbidden, NotSingleByte };
struct NameCheck {
    NameFault fault = NameFault::None;
    QChar character;
};
NameCheck checkRecognitionName(QStringView name);

// The four bytes a name is written as: padded with spaces and cut to four
// characters; a character without a single byte goes out as a space.
std::array<unsigned char, 4> recognitionNameBytes(QStringView name);
// The name of four bytes read from a logger; none when the bytes are not code
// page 932 text.
std::optional<QString> recognitionNameOfBytes(const std::array<unsigned char, 4>& bytes);

// ---- Request record ----

// The alarm settings sent with a recording start, rounded to whole degrees in the
// display unit (tempMode 0 Celsius, 1 Fahrenheit), halves away from zero.
void roundAlarmsForSending(LoggerStatus& request, int tempMode);
// Makes the request a reservation at start with the request's interval.
void setReservation(LoggerStatus& request, double start);

} // namespace talix
