/*
 * Builds the locale-free texts of numbers and dates. A number pattern is split once into literal
 * prefix, numeric section and suffix; then the value's 15-digit DecimalDigits are rounded to the
 * pattern's decimals and written digit by digit. A date pattern is read as runs of one letter,
 * matched against the fields of splitDayNumber. The general forms are appended as ASCII bytes to a
 * std::string, so file writers can use them directly, and are wrapped into QString through
 * Latin-1.
 */
#include "core/format.h"

#include "core/day_time.h"
#include "core/decimal_digits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace talix {

namespace {

// Texts of the values no pattern can show.
void appendNonFinite(std::string& out, const DecimalDigits& number) {
    if (number.notANumber)
        out += "nan";
    else
        out += number.negative ? "-inf" : "inf";
}

// Only the last two decimal digits are written, so the value must not be negative.
void appendTwoDigits(std::string& out, int value) {
    out += static_cast<char>('0' + value / 10 % 10);
    out += static_cast<char>('0' + value % 10);
}

// The magnitude is taken in unsigned arithmetic so that the lowest long long does not overflow.
// Zero padding comes after the sign: -5 with two digits gives "-05".
void appendInteger(std::string& out, long long value, int minDigits) {
    char text[24];
    const bool negative = value < 0;
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    const auto result = std::to_chars(text, text + sizeof text, magnitude);
    if (negative) out += '-';
    for (auto length = result.ptr - text; length < minDigits; ++length)
        out += '0';
    out.append(text, result.ptr);
}

// The parts of a number pattern such as "0.00", "0,000" or "#,##0.0".
struct NumberPattern {
    QStringView prefix;
    QStringView suffix;
    int integerMinDigits = 0;
    int fractionMinDigits = 0;
    int fractionMaxDigits = 0;
    bool grouping = false;
    bool hasPlaceholder = false;
};

bool isPlaceholder(QChar c) {
    return c == u'0' || c == u'#';
}

// The numeric section starts at the first placeholder or point and runs over placeholders, one
// point and commas before the point; the first other character ends it. "$#,##0.00 USD" gives
// prefix "$", one integer digit, grouping, two fraction digits and suffix " USD".
NumberPattern parseNumberPattern(QStringView pattern) {
    NumberPattern p;
    qsizetype first = 0;
    while (first < pattern.size() && !isPlaceholder(pattern[first]) && pattern[first] != u'.')
        ++first;
    qsizetype last = first; // one past the numeric section
    bool inFraction = false;
    for (qsizetype i = first; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (isPlaceholder(c)) {
            p.hasPlaceholder = true;
            if (inFraction) {
                ++p.fractionMaxDigits;
                // The fraction minimum is the place of the last '0', so a '#' that comes before a
                // '0' is always shown too.
                if (c == u'0') p.fractionMinDigits = p.fractionMaxDigits;
            } else if (c == u'0') {
                ++p.integerMinDigits;
            }
        } else if (c == u'.' && !inFraction) {
            inFraction = true;
        } else if (c == u',' && !inFraction) {
            p.grouping = true;
        } else {
            break;
        }
        last = i + 1;
    }
    p.prefix = pattern.first(first);
    p.suffix = pattern.sliced(last);
    return p;
}

void appendPatternNumber(std::string& out, double value, const NumberPattern& p) {
    DecimalDigits number = toDecimalDigits(value);
    if (!number.isFinite()) {
        appendNonFinite(out, number);
        return;
    }
    roundToDecimals(number, p.fractionMaxDigits);
    if (number.negative) out += '-';

    // A value below one has no integer digits. With no '0' before the point ("#.##"), 0.5 shows as
    // ".5".
    const int integerDigits = std::max(number.pointPosition, 0);
    const int shownIntegerDigits = std::max(integerDigits, p.integerMinDigits);
    for (int i = 0; i < shownIntegerDigits; ++i) {
        const int fromLeft = i - (shownIntegerDigits - integerDigits); // negative in the zero padding
        out += fromLeft < 0 ? '0' : number.digitAt(fromLeft);
        const int remaining = shownIntegerDigits - 1 - i;
        // A comma is written wherever the digits still to come are a multiple of three. Padding
        // zeros count too, so "0,000" writes 500 as "0,500" and 1234567 as "1,234,567".
        if (p.grouping && remaining > 0 && remaining % 3 == 0) out += ',';
    }

    // Fraction zeros are dropped from the right down to the minimum; digitAt yields '0' past the
    // last stored digit.
    int fractionDigits = p.fractionMaxDigits;
    while (fractionDigits > p.fractionMinDigits &&
           number.digitAt(number.pointPosition + fractionDigits - 1) == '0')
        --fractionDigits;
    if (fractionDigits > 0) {
        out += '.';
        for (int i = 0; i < fractionDigits; ++i)
            out += number.digitAt(number.pointPosition + i);
    }
}

bool isHourToken(QChar c) {
    return c == u'h';
}

// The English names of "mmm" and "ddd": the only words a pattern can show.
constexpr const char* kMonthAbbreviations[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr const char* kWeekdayAbbreviations[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// 0 Sunday .. 6 Saturday; day number 0 (30 December 1899) was a Saturday.
int weekdayOf(const CalendarTime& t) {
    // Adding 0.5 before the floor rounds to the whole day. The double modulo keeps negative day
    // numbers inside 0..6: day 0 gives 6, Saturday.
    const auto day = static_cast<long long>(std::floor(makeDayNumber(t.year, t.month, t.day) + 0.5));
    return static_cast<int>(((day + 6) % 7 + 7) % 7);
}

} // namespace

QString formatNumber(double value, QStringView pattern) {
    if (pattern.isEmpty()) return generalNumberText(value);
    const NumberPattern p = parseNumberPattern(pattern);
    QString text = p.prefix.toString();
    // Without a placeholder the value is not shown, and only the literal text remains.
    if (p.hasPlaceholder) {
        std::string number;
        appendPatternNumber(number, value, p);
        // The sign goes before any literal prefix ("-" then "$1.00").
        if (!number.empty() && number.front() == '-' && !p.prefix.isEmpty()) {
            text.prepend(u'-');
            number.erase(0, 1);
        }
        text += QLatin1StringView(number.data(), static_cast<qsizetype>(number.size()));
    }
    text += p.suffix;
    return text;
}

QString shownNumberText(double value, QStringView pattern) {
    constexpr double kLargestShownWhole = 1e15;
    // Finite values of 1e15 or more leave the pattern for the general form, so "1E+308" is shown
    // instead of 309 digits.
    if (std::isfinite(value) && std::fabs(value) >= kLargestShownWhole) return generalNumberText(value);
    return formatNumber(value, pattern);
}

QString formatDate(double dayNumber, QStringView pattern) {
    const CalendarTime t = splitDayNumber(dayNumber);
    std::string field;
    QString text;
    text.reserve(pattern.size() + 8);
    bool afterHour = false; // the previous token was an hour, possibly followed by one ':'
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        field.clear();
        // A run longer than its token is taken two letters at a time, except for yyyy, mmm and
        // ddd, which take four or three.
        qsizetype used = run >= 2 ? 2 : 1;
        const int width = run >= 2 ? 2 : 1;
        bool wasHour = false;
        if (c == u'y' && run >= 4) {
            appendInteger(field, t.year, 4);
            used = 4;
        } else if (c == u'y' && run >= 2) {
            appendTwoDigits(field, std::abs(t.year) % 100);
        } else if (c == u'm' && run >= 3 && !afterHour) {
            // splitDayNumber gives months 1..12, and the modulo also keeps the index inside the
            // table.
            field += kMonthAbbreviations[(t.month - 1) % 12];
            used = 3;
        } else if (c == u'm') {
            appendInteger(field, afterHour ? t.minute : t.month, width);
        } else if (c == u'd' && run >= 3) {
            field += kWeekdayAbbreviations[weekdayOf(t)];
            used = 3;
        } else if (c == u'd') {
            appendInteger(field, t.day, width);
        } else if (isHourToken(c)) {
            appendInteger(field, t.hour, width);
            wasHour = true;
        } else if (c == u'n') {
            appendInteger(field, t.minute, width);
        } else if (c == u's') {
            appendInteger(field, t.second, width);
        } else {
            text += c;
            // The minute meaning of "m" survives only one ':' directly after an hour letter. In
            // "hh:mm" the mm is minutes; in "hh mm" or "h::m" the blank or the second colon clears
            // it and the m is the month.
            afterHour = afterHour && c == u':' && i > 0 && isHourToken(pattern[i - 1]);
            ++i;
            continue;
        }
        text += QLatin1StringView(field.data(), static_cast<qsizetype>(field.size()));
        // Any field token other than an hour clears the minute meaning.
        afterHour = wasHour;
        i += used;
    }
    return text;
}

void appendGeneralDate(std::string& out, double dayNumber) {
    const CalendarTime t = splitDayNumber(dayNumber);
    appendInteger(out, t.year, 4);
    out += '/';
    appendTwoDigits(out, t.month);
    out += '/';
    appendTwoDigits(out, t.day);
    // At exactly midnight only the date is written.
    if (t.hour == 0 && t.minute == 0 && t.second == 0) return;
    out += ' ';
    // A width of 1 writes the hour without a leading zero, as in "2024/01/05 8:00:00".
    appendInteger(out, t.hour, 1);
    out += ':';
    appendTwoDigits(out, t.minute);
    out += ':';
    appendTwoDigits(out, t.second);
}

QString generalDateText(double dayNumber) {
    std::string text;
    appendGeneralDate(text, dayNumber);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

void appendGeneralNumber(std::string& out, double value) {
    const DecimalDigits number = toDecimalDigits(value);
    if (!number.isFinite()) {
        appendNonFinite(out, number);
        return;
    }
    if (number.isZero()) {
        out += '0';
        return;
    }
    if (number.negative) out += '-';
    const int exponent = number.pointPosition - 1; // of the form d.ddd x 10^exponent
    // Exponents -5..14 are written plainly. 0.00012 (pointPosition -3) gives "0." plus "000" plus
    // "12"; 1.5e-7 falls outside this range and gives "1.5E-07".
    if (exponent >= -5 && exponent < 15) {
        if (number.pointPosition <= 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-number.pointPosition), '0');
            out.append(number.digits.data(), static_cast<std::size_t>(number.count));
            return;
        }
        for (int i = 0; i < number.pointPosition; ++i)
            out += number.digitAt(i);
        if (number.count > number.pointPosition) {
            out += '.';
            out.append(number.digits.data() + number.pointPosition,
                       static_cast<std::size_t>(number.count - number.pointPosition));
        }
        return;
    }
    out += number.digits[0];
    if (number.count > 1) {
        out += '.';
        out.append(number.digits.data() + 1, static_cast<std::size_t>(number.count - 1));
    }
    out += exponent < 0 ? "E-" : "E+";
    // The exponent always has at least two digits: 1e15 gives "1E+15".
    appendInteger(out, std::abs(exponent), 2);
}

QString generalNumberText(double value) {
    std::string text;
    appendGeneralNumber(text, value);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace talix
