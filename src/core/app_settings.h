#pragma once
// Application-wide helpers: names, version, temperature unit, wording mode.
#include "core/interval_unit.h"
#include "core/texts.h"

#include <QString>
#include <QStringList>

namespace talix {

QString appName();        // "TALIX Control"
QString appVersionText(); // "v 1.00" for version 1.0.0
QString appTitle();       // appName + " " + appVersionText

double celsiusToFahrenheit(double c);
double fahrenheitToCelsius(double f);

int tempMode();    // 0 Celsius, 1 Fahrenheit
int displayMode(); // 0 engine, other working machine
void saveDisplayMode(int value);

// The wording of the interface: the Language setting ("ja" or "en"); without a valid one,
// the environment's (Japanese for a Japanese locale, English otherwise).
Wording interfaceWording();
void saveInterfaceWording(Wording wording);

// Entries of the interval choice list: seconds from the model's minimum to 59,
// or the twenty minute values; a value outside the enumeration gives none.
QStringList intervalChoiceTexts(IntervalUnit unit, int minimumSeconds);

} // namespace talix
