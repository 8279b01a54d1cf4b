/*
 * Answers a status record's model questions by looking up the descriptor row of its model index in
 * the model table. Limits of the main value are picked by the temperature setting, and raw counts
 * are decoded through the row's own decoder. A free model name read from a file overrides the
 * display name. With a free name, the operating-time check searches every row of the table instead
 * of the model index's row.
 */
#include "model/logger_model.h"

#include "core/app_settings.h"
#include "data/data_set.h"
#include "model/raw_counts.h"

namespace talix {
namespace {

// The limits of the main value in the unit of the temperature setting.
const ValueLimits& mainValueLimits(const ModelCapabilities& c) {
    // Only a model with its own Fahrenheit pair switches when the setting is 1; every other model
    // keeps its plain limits in either setting.
    return c.fahrenheitLimits && tempMode() == 1 ? *c.fahrenheitLimits : c.limits;
}

// A row without a second name passes nullptr, which never matches; otherwise any substring match
// counts, so a longer free name that contains a row's name still matches.
bool holdsName(const QString& text, const char* name) {
    return name != nullptr && text.contains(QLatin1String(name));
}

} // namespace

QString LoggerModel::nameOfIndex(int model) {
    return QString::fromUtf8(modelDescriptorOf(model).displayName);
}

QString LoggerModel::modelName() const {
    // A free model name read from a file takes the place of the table name.
    return otherModelName.isEmpty() ? nameOfIndex(model) : otherModelName;
}

std::int16_t LoggerModel::maximumRecordCount() const {
    return descriptor().capabilities.maximumRecordCount;
}

std::int16_t LoggerModel::oneDataSize() const {
    return descriptor().capabilities.oneDataSize;
}

std::optional<double> LoggerModel::minimumIntervalSeconds() const {
    return descriptor().capabilities.minimumIntervalSeconds;
}

std::int16_t LoggerModel::alarmUpperDataNumber() const {
    return descriptor().capabilities.alarmUpperDataNumber;
}

std::int16_t LoggerModel::alarmLowerDataNumber() const {
    return descriptor().capabilities.alarmLowerDataNumber;
}

bool LoggerModel::alarmLowerEnabled() const {
    return descriptor().capabilities.alarmLowerEnabled;
}

double LoggerModel::mainValueUpperLimit() const {
    return mainValueLimits(descriptor().capabilities).upper;
}

double LoggerModel::mainValueLowerLimit() const {
    return mainValueLimits(descriptor().capabilities).lower;
}

bool LoggerModel::recordStartDateTimeMinusOneSecond() const {
    return descriptor().capabilities.recordStartMinusOneSecond;
}

bool LoggerModel::appSettingEnabled() const {
    return descriptor().capabilities.appSetting;
}

bool LoggerModel::operatingTimeEnabled() const {
    // Without a free name, the row of the model index alone decides.
    if (otherModelName.isEmpty()) return descriptor().capabilities.operatingTimeTable;
    // With a free name the model index is ignored: the first row that has an operating-time table
    // and whose display or former name occurs in the free name gives true.
    for (const ModelDescriptor& row : modelDescriptors()) {
        if (!row.capabilities.operatingTimeTable) continue;
        if (holdsName(otherModelName, row.displayName) || holdsName(otherModelName, row.formerName))
            return true;
    }
    return false;
}

std::unique_ptr<DataSet> LoggerModel::decodeDataSet(const RawCounts& raw, UsageMode usageMode) const {
    // Whatever the row's decoder returns is passed on, including none.
    return descriptor().decode(raw, usageMode);
}

} // namespace talix
