#include "model/logger_model.h"

#include "core/app_settings.h"
#include "data/data_set.h"
#include "model/raw_counts.h"

#include <array>

namespace talix {
namespace {

struct ModelRow {
    const char* name;
    int type;
};

constexpr std::array<ModelRow, 11> kModels{{
    {"ZR-30V", 0},
    {"MT710-V", 1},
    {"MT710-A", 2},
    {"MT820-TH", 3},
    {"QV-820TH", 3},
    {"MT930-TK", 4},
    {"QV-930K", 4},
    {"HD6-TH", 3},
    {"HD6-TK", 4},
    {"HD6-A", 2},
    {"HD6-V", 1},
}};

constexpr int kUnknownModelType = 3;

struct Capabilities {
    std::int16_t recMaxPoint;
    std::int16_t oneDataSize;
    double intervalMinimumSec;
    std::int16_t alarmUpperData;
    std::int16_t alarmLowerData;
    bool alarmLowerEnabled;
    double upperLimit; // in the main channel's unit (°C for temperatures)
    double lowerLimit;
    double upperLimitF; // for temperature models: the limits in °F
    double lowerLimitF;
    bool temperatureUnit; // limits follow the Celsius/Fahrenheit setting
    bool startMinusOneSecond;
};

constexpr std::array<Capabilities, 5> kTypes{{
    {30000, 2, 1, -1, -1, false, 30, -30, 0, 0, false, false},
    {30000, 2, 1, -1, -1, false, 10, -10, 0, 0, false, false},
    {30000, 2, 1, -1, -1, false, 100, -100, 0, 0, false, false},
    {15000, 4, 2, 1, 1, true, 70, -20, 158, -4, true, false},
    {15000, 4, 5, -1, -1, false, 999.9, -200, 1831.82, -328, true, true},
}};

const Capabilities* typeCaps(int type) {
    if (type < 0 || type >= static_cast<int>(kTypes.size())) return nullptr;
    return &kTypes[static_cast<std::size_t>(type)];
}

bool fahrenheit(const Capabilities& c) {
    return c.temperatureUnit && tempMode() == 1;
}

} // namespace

QString LoggerModel::nameOfIndex(int model) {
    if (model < 0 || model >= static_cast<int>(kModels.size())) return QStringLiteral("--");
    return QString::fromUtf8(kModels[static_cast<std::size_t>(model)].name);
}

QString LoggerModel::modelName() const {
    return otherModelName.isEmpty() ? nameOfIndex(model) : otherModelName;
}

int LoggerModel::modelType() const {
    if (model < 0 || model >= static_cast<int>(kModels.size())) return kUnknownModelType;
    return kModels[static_cast<std::size_t>(model)].type;
}

std::int16_t LoggerModel::maximumRecordCount() const {
    const auto* c = typeCaps(modelType());
    return c ? c->recMaxPoint : 0;
}

std::int16_t LoggerModel::oneDataSize() const {
    const auto* c = typeCaps(modelType());
    return c ? c->oneDataSize : 0;
}

std::optional<double> LoggerModel::minimumIntervalSeconds() const {
    const auto* c = typeCaps(modelType());
    if (!c) return std::nullopt;
    return c->intervalMinimumSec;
}

std::int16_t LoggerModel::alarmUpperDataNumber() const {
    const auto* c = typeCaps(modelType());
    return c ? c->alarmUpperData : 0;
}

std::int16_t LoggerModel::alarmLowerDataNumber() const {
    const auto* c = typeCaps(modelType());
    return c ? c->alarmLowerData : 0;
}

bool LoggerModel::alarmLowerEnabled() const {
    const auto* c = typeCaps(modelType());
    return c && c->alarmLowerEnabled;
}

double LoggerModel::mainValueUpperLimit() const {
    const auto* c = typeCaps(modelType());
    if (!c) return 0;
    return fahrenheit(*c) ? c->upperLimitF : c->upperLimit;
}

double LoggerModel::mainValueLowerLimit() const {
    const auto* c = typeCaps(modelType());
    if (!c) return 0;
    return fahrenheit(*c) ? c->lowerLimitF : c->lowerLimit;
}

bool LoggerModel::recordStartDateTimeMinusOneSecond() const {
    const auto* c = typeCaps(modelType());
    return c && c->startMinusOneSecond;
}

bool LoggerModel::appSettingEnabled() const {
    return typeCaps(modelType()) != nullptr;
}

bool LoggerModel::operatingTimeEnabled() const {
    const QString name = modelName();
    return name.contains(QLatin1String("MT710-V-ZR")) || name.contains(QLatin1String("ZR-30V"));
}

} // namespace talix
