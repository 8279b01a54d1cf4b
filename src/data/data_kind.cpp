/*
 * Maps Class_DataKind numbers to the current language's names, units and titles and to default
 * ranges, and parses a column heading back into a kind. setValue_ attaches a scaling only to the
 * voltage, current and user-defined kinds. name_, Unit_, Title_ and the value range follow that
 * scaling's converted side when it is enabled or the kind is 100, and the kind's own entries
 * otherwise.
 */
#include "data/data_kind.h"

#include "core/lang_japanese.h"

namespace talix {
namespace {

struct Range {
    double lower;
    double upper;
};

// Temperature and dew point share a range for each scale. Kinds not listed, including record
// number, date-time and run marker, get none.
std::optional<Range> OwnRange(int kind) {
    switch (kind) {
    case Class_DataKind::kTemperatureC:
    case Class_DataKind::kDewPointC: return Range{-273.15, 3000.0};
    case Class_DataKind::kTemperatureF:
    case Class_DataKind::kDewPointF: return Range{-459.67, 5432.0};
    case Class_DataKind::kHumidity: return Range{0.0, 100.0};
    case Class_DataKind::kVoltage10: return Range{-10.0, 10.0};
    case Class_DataKind::kCurrent: return Range{-100.0, 100.0};
    case Class_DataKind::kVoltage30: return Range{-30.0, 30.0};
    default: return std::nullopt;
    }
}

QString ScalingSection(int kind) {
    // The section name starts with the current interface language's name, so which section is read
    // depends on that language. Current uses one suffix, and every other kind uses the voltage
    // one.
    if (kind == Class_DataKind::kCurrent) return Lang().LanguageName() + QStringLiteral(" CurrentMilliAmpere_015");
    return Lang().LanguageName() + QStringLiteral(" VoltageVolt_015");
}

QString TitleOf(const QString& name, const QString& unit) {
    if (unit.isEmpty()) return name;
    return name + QLatin1Char('[') + unit + QLatin1Char(']');
}

} // namespace

QString Class_DataKind::OwnName(int kind) {
    const auto& t = Lang();
    switch (kind) {
    case kRecordNumber: return t.Lang_REC_NUMBER_NAME();
    case kDateTime: return t.Lang_REC_DATE_NAME();
    case kRemarks: return t.Lang_REMARKS_NAME();
    case kTemperatureC:
    case kTemperatureF: return t.Lang_TEMP_NAME();
    case kHumidity: return t.Lang_HUMI_NAME();
    case kDewPointC:
    case kDewPointF: return t.Lang_DEW_POINT_NAME();
    case kVoltage10:
    case kVoltage30: return t.Lang_VOLTAGE_VOLT_NAME();
    case kCurrent: return t.Lang_CURRENT_MILLIAMPERE_NAME();
    default: return {};
    }
}

QString Class_DataKind::OwnUnit(int kind) {
    const auto& t = Lang();
    switch (kind) {
    case kTemperatureC:
    case kDewPointC: return t.Lang_TEMP_C_UNIT();
    case kTemperatureF:
    case kDewPointF: return t.Lang_TEMP_F_UNIT();
    case kHumidity: return t.Lang_HUMI_UNIT();
    case kVoltage10:
    case kVoltage30: return t.Lang_VOLTAGE_VOLT_UNIT();
    case kCurrent: return t.Lang_CURRENT_MILLIAMPERE_UNIT();
    default: return {};
    }
}

// Kinds without a unit give the bare name, so kDateTime's title is its name alone.
QString Class_DataKind::OwnTitle(int kind) { return TitleOf(OwnName(kind), OwnUnit(kind)); }

std::optional<double> Class_DataKind::OwnMin(int kind) {
    if (auto r = OwnRange(kind)) return r->lower;
    return std::nullopt;
}

std::optional<double> Class_DataKind::OwnMax(int kind) {
    if (auto r = OwnRange(kind)) return r->upper;
    return std::nullopt;
}

void Class_DataKind::setValue_(int kind) {
    value_number_ = kind;
    // Resetting first leaves kinds other than voltage, current and 100 with no scaling, as with
    // the time and run-marker channels.
    scaling_.reset();
    if (kind == kCurrent || kind == kVoltage10 || kind == kVoltage30) {
        Class_ScalingValueOne own;
        own.Name = OwnName(kind);
        own.Unit = OwnUnit(kind);
        own.Top = OwnMax(kind).value_or(0.0);
        own.Bottom = OwnMin(kind).value_or(0.0);
        ClassScalingValue scaling;
        // Both sides start as the kind's own description, for kCurrent the range -100 to 100, and
        // Open_ then reads the section named above.
        scaling.SetData(own, own, false);
        scaling.Open_(ScalingSection(kind));
        scaling_ = scaling;
    } else if (kind == kUserDefined) {
        scaling_ = ClassScalingValue{};
    }
}

bool Class_DataKind::UsesConvertedSide() const {
    // A user-defined kind always reads the converted side, since its name and unit exist only
    // there.
    return scaling_ && (scaling_->Enabled || value_number_ == kUserDefined);
}

QString Class_DataKind::name_() const { return UsesConvertedSide() ? scaling_->Scaling.Name : OwnName(value_number_); }

QString Class_DataKind::Unit_() const { return UsesConvertedSide() ? scaling_->Scaling.Unit : OwnUnit(value_number_); }

QString Class_DataKind::Title_() const { return TitleOf(name_(), Unit_()); }

void Class_DataKind::setTitle_(const QString& heading) {
    // The first kind whose non-empty own title equals the heading exactly wins; a heading with
    // extra spaces falls through to kind 100.
    for (int kind = 0; kind <= 20; ++kind) {
        const QString own = OwnTitle(kind);
        if (!own.isEmpty() && own == heading) {
            setValue_(kind);
            return;
        }
    }
    setValue_(kUserDefined);
    if (heading.contains(QLatin1Char('['))) {
        // A heading such as "A[b][c]" becomes "A[b[c", so the name is "A" and the unit is "b".
        QString text = heading.trimmed();
        text.remove(QLatin1Char(']'));
        const qsizetype open = text.indexOf(QLatin1Char('['));
        scaling_->Scaling.Name = text.left(open);
        // The unit is what follows the first "[" up to a possible second one.
        const QString rest = text.mid(open + 1);
        scaling_->Scaling.Unit = rest.section(QLatin1Char('['), 0, 0);
    } else {
        // Without a bracket, the whole heading, spaces included, is the name and the unit is
        // empty.
        scaling_->Scaling.Name = heading;
        scaling_->Scaling.Unit.clear();
    }
}

double Class_DataKind::ValueMin() const {
    if (UsesConvertedSide()) return scaling_->ValueMin();
    return OwnMin(value_number_).value_or(0.0);
}

double Class_DataKind::ValueMax() const {
    if (UsesConvertedSide()) return scaling_->ValueMax();
    return OwnMax(value_number_).value_or(0.0);
}

// Only the two dew-point kinds start hidden.
bool Class_DataKind::InitDispFlag() const { return value_number_ != kDewPointC && value_number_ != kDewPointF; }

} // namespace talix
