/*
 * Names, version text, temperature conversion and stored preferences of the application. Settings
 * are kept under the application's name through the settings store, and the interval choice lists
 * are built here.
 */
#include "core/app_settings.h"

#include "app_version.h"
#include "core/numbers.h"
#include "core/settings_store.h"
#include "core/texts.h"

#include <algorithm>

namespace talix {

namespace {

int readWholeNumberSetting(const QString& key) {
    // The stored text defaults to "0". Its leading number is rounded half to even, so a stored 2.5
    // reads as 2 and 3.5 as 4.
    return roundHalfEven(leadingNumber(setting(appName(), appName(), key, QStringLiteral("0"))));
}

} // namespace

QString appName() {
    return QStringLiteral("TALIX Control");
}

QString appVersionText() {
    // The minor version and the revision follow each other without a separator: 1, 0, 0 gives "v
    // 1.00".
    return QStringLiteral("v %1.%2%3").arg(version::kMajor).arg(version::kMinor).arg(version::kRevision);
}

QString appTitle() {
    return appName() + QLatin1Char(' ') + appVersionText();
}

double celsiusToFahrenheit(double c) {
    return c * 1.8 + 32;
}

double fahrenheitToCelsius(double f) {
    return (f - 32) * 0.5555555555555556; // the double nearest 5/9, kept as a constant
}

int tempMode() {
    const int mode = readWholeNumberSetting(QStringLiteral("TempMode"));
    // Any stored value other than 0 or 1 falls back to Celsius.
    return (mode == 0 || mode == 1) ? mode : 0;
}

int displayMode() {
    // Unlike tempMode, any whole number is returned unchecked.
    return readWholeNumberSetting(QStringLiteral("DispMode"));
}

void saveDisplayMode(int value) {
    saveSetting(appName(), appName(), QStringLiteral("DispMode"), QString::number(value));
}

Wording interfaceWording() {
    const QString code = setting(appName(), appName(), QStringLiteral("Language"), QString());
    // An empty or unknown Language code falls back to the environment's wording.
    return wordingFromCode(code).value_or(environmentWording());
}

void saveInterfaceWording(Wording wording) {
    saveSetting(appName(), appName(), QStringLiteral("Language"), wordingCode(wording));
}

QStringList intervalChoiceTexts(IntervalUnit unit, int minimumSeconds) {
    QStringList entries;
    if (unit == IntervalUnit::Seconds) {
        // An interval below one second does not exist; a bad minimum must not make a
        // list of thousands of entries either.
        const QString second = displayName(IntervalUnit::Seconds);
        // A minimum of 0 or below starts the list at 1 second, and a minimum of 60 or more gives
        // an empty seconds list.
        for (int n = std::max(minimumSeconds, 1); n <= 59; ++n)
            entries.append(QString::number(n) + second);
    } else if (unit == IntervalUnit::Minutes) {
        // The fixed minute values offered; any other minute interval gets no entry, and a unit
        // that is neither seconds nor minutes gives an empty list.
        static constexpr int kMinutes[] = {1,  2,  3,  4,  5,  6,  7,  8,   9,   10,
                                           15, 20, 30, 40, 50, 60, 90, 120, 180, 240};
        const QString minute = displayName(IntervalUnit::Minutes);
        for (const int n : kMinutes)
            entries.append(QString::number(n) + minute);
    }
    return entries;
}

} // namespace talix
