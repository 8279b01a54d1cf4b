/*
 * Fills a ClassScalingValue from the settings store: Enabled from the base section, then
 * Measurements from the base name plus _M and Scaling from the base name plus _S; a key that is
 * absent leaves its field as it was, so values set before Open_ survive.
 */
#include "data/scaling_value.h"

#include "core/app_settings.h"
#include "core/numbers.h"
#include "core/settings_store.h"

namespace talix {
namespace {

// Marks a key that is not in the store; no stored text can equal it.
const QString kAbsent = QStringLiteral("\x01absent\x01");

bool ReadSetting(const QString& section, const QString& key, QString& out) {
    // kAbsent as the default separates a missing key from one stored as empty text.
    const QString text = GetSetting(AppName(), section, key, kAbsent);
    if (text == kAbsent) return false;
    out = text;
    return true;
}

// "True"/"False" or a number; anything else is False.
bool ReadBoolText(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
    // Text other than True or False is true when its leading number is not 0: "2" is true, "0"
    // false.
    return LeadingNumber(t) != 0.0;
}

} // namespace

void Class_ScalingValueOne::Open_(const QString& section) {
    QString text;
    if (ReadSetting(section, QStringLiteral("Name"), text)) Name = text;
    if (ReadSetting(section, QStringLiteral("Unit"), text)) Unit = text;
    if (ReadSetting(section, QStringLiteral("Top"), text)) Top = LeadingNumber(text);
    if (ReadSetting(section, QStringLiteral("Bottom"), text)) Bottom = LeadingNumber(text);
}

void ClassScalingValue::SetData(const Class_ScalingValueOne& measured, const Class_ScalingValueOne& converted,
                                bool enabled) {
    // Both sides are copied whole, whereas Open_ changes only the keys it finds.
    Measurements = measured;
    Scaling = converted;
    Enabled = enabled;
}

void ClassScalingValue::Open_(const QString& baseSection) {
    QString text;
    if (ReadSetting(baseSection, QStringLiteral("Enabled"), text)) Enabled = ReadBoolText(text);
    Measurements.Open_(baseSection + QStringLiteral("_M"));
    Scaling.Open_(baseSection + QStringLiteral("_S"));
}

} // namespace talix
