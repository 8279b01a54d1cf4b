/*
 * Loads a scaling from the settings store: the enabled flag from the base section and each side's
 * name, unit and range from the base name with _M and _S appended, leaving any field whose key is
 * absent unchanged.
 */
#include "data/scaling.h"

#include "core/app_settings.h"
#include "core/numbers.h"
#include "core/settings_store.h"

namespace talix {
namespace {

// Marks a key that is not in the store; no stored text can equal it.
const QString kAbsent = QStringLiteral("\x01absent\x01");

bool readSetting(const QString& section, const QString& key, QString& out) {
    // The sentinel default tells a missing key apart from one stored as empty text.
    const QString text = setting(appName(), section, key, kAbsent);
    if (text == kAbsent) return false;
    out = text;
    return true;
}

// "True"/"False" or a number; anything else is False.
bool readBoolText(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    // Other text counts as true when its leading number is not 0, so "1" is true and "0" false.
    return leadingNumber(t) != 0.0;
}

} // namespace

void ScalingSide::load(const QString& section) {
    QString text;
    if (readSetting(section, QStringLiteral("Name"), text)) name = text;
    if (readSetting(section, QStringLiteral("Unit"), text)) unit = text;
    if (readSetting(section, QStringLiteral("Top"), text)) top = leadingNumber(text);
    if (readSetting(section, QStringLiteral("Bottom"), text)) bottom = leadingNumber(text);
}

void Scaling::setSides(const ScalingSide& measuredSide, const ScalingSide& convertedSide, bool isEnabled) {
    measured = measuredSide;
    converted = convertedSide;
    enabled = isEnabled;
}

void Scaling::load(const QString& baseSection) {
    QString text;
    if (readSetting(baseSection, QStringLiteral("Enabled"), text)) enabled = readBoolText(text);
    // A side whose section is absent keeps every field as it was.
    measured.load(baseSection + QStringLiteral("_M"));
    converted.load(baseSection + QStringLiteral("_S"));
}

} // namespace talix
