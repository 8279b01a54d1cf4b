#pragma once
// Application-wide helpers: names, version, temperature unit, wording mode.
#include <QString>
#include <QStringList>

namespace talix {

QString AppName();        // "TALIX Control"
QString AppVersionText(); // "v 1.00" for version 1.0.0
QString AppTitle();       // AppName + " " + AppVersionText

double CelsiusToFahrenheit(double c);
double FahrenheitToCelsius(double f);

int GetTempMode(); // 0 Celsius, 1 Fahrenheit
int GetDispMode(); // 0 engine, other working machine
void SaveDispMode(int value);

// Entries of the interval choice list: unit 0 seconds from the model's minimum
// to 59, unit 1 the twenty minute values; any other unit gives none.
QStringList IntervalChoiceTexts(int unit, int minimumSeconds);

} // namespace talix
