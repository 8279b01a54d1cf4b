/*
 * Translates channel kind numbers into names, units, titles and default ranges, and back from a
 * column heading. setNumber gives the voltage and current kinds a scaling built from their own
 * name, unit and range and then loaded from settings, and gives kind 100 an empty one. Name, unit,
 * title and range then read the scaling's converted side when it is enabled or the kind is
 * user-defined, and the kind's own values otherwise.
 */
#include "data/channel_kind.h"

#include "core/texts.h"

namespace talix {
namespace {

struct Range {
    double lower;
    double upper;
};

// Kinds without a case here, such as date-time, run marker or user-defined, have no range, so
// their own minimum and maximum are none.
std::optional<Range> ownRange(int kind) {
    switch (kind) {
    case ChannelKind::kTemperatureC:
    case ChannelKind::kDewPointC:
        return Range{-273.15, 3000.0};
    case ChannelKind::kTemperatureF:
    case ChannelKind::kDewPointF:
        return Range{-459.67, 5432.0};
    case ChannelKind::kHumidity:
        return Range{0.0, 100.0};
    case ChannelKind::kVoltage10:
        return Range{-10.0, 10.0};
    case ChannelKind::kCurrent:
        return Range{-100.0, 100.0};
    case ChannelKind::kVoltage30:
        return Range{-30.0, 30.0};
    default:
        return std::nullopt;
    }
}

// The settings section keeps its Japanese name whatever the interface shows.
QString scalingSection(int kind) {
    // Current has its own section; every other kind, both voltage kinds included, shares the
    // voltage one.
    if (kind == ChannelKind::kCurrent)
        return Texts::languageName(Wording::Japanese) + QStringLiteral(" CurrentMilliAmpere_015");
    return Texts::languageName(Wording::Japanese) + QStringLiteral(" VoltageVolt_015");
}

QString titleFrom(const QString& name, const QString& unit) {
    // No unit gives the bare name; otherwise the unit follows in square brackets with no space.
    if (unit.isEmpty()) return name;
    return name + QLatin1Char('[') + unit + QLatin1Char(']');
}

} // namespace

QString ChannelKind::nameOf(int kind) {
    switch (kind) {
    case kRecordNumber:
        return Texts::numberName();
    case kDateTime:
        return Texts::dateTimeName();
    case kRemarks:
        return Texts::remarksName();
    case kTemperatureC:
    case kTemperatureF:
        return Texts::temperatureName();
    case kHumidity:
        return Texts::humidityName();
    case kDewPointC:
    case kDewPointF:
        return Texts::dewPointName();
    case kVoltage10:
    case kVoltage30:
        return Texts::voltageName();
    case kCurrent:
        return Texts::currentName();
    default:
        return {};
    }
}

QString ChannelKind::unitOf(int kind) {
    switch (kind) {
    case kTemperatureC:
    case kDewPointC:
        return Texts::celsiusUnit();
    case kTemperatureF:
    case kDewPointF:
        return Texts::fahrenheitUnit();
    case kHumidity:
        return Texts::humidityUnit();
    case kVoltage10:
    case kVoltage30:
        return Texts::voltUnit();
    case kCurrent:
        return Texts::milliampereUnit();
    default:
        return {};
    }
}

QString ChannelKind::titleOf(int kind) {
    return titleFrom(nameOf(kind), unitOf(kind));
}

std::optional<double> ChannelKind::minimumOf(int kind) {
    if (auto r = ownRange(kind)) return r->lower;
    return std::nullopt;
}

std::optional<double> ChannelKind::maximumOf(int kind) {
    if (auto r = ownRange(kind)) return r->upper;
    return std::nullopt;
}

void ChannelKind::setNumber(int kind) {
    m_valueNumber = kind;
    // The old scaling is dropped first, so a kind change never keeps another kind's scaling.
    m_scaling.reset();
    if (kind == kCurrent || kind == kVoltage10 || kind == kVoltage30) {
        ScalingSide own;
        own.name = nameOf(kind);
        own.unit = unitOf(kind);
        // The own side spans the kind's range, -10 to 10 for kVoltage10, before load reads the
        // settings section.
        own.top = maximumOf(kind).value_or(0.0);
        own.bottom = minimumOf(kind).value_or(0.0);
        Scaling scaling;
        scaling.setSides(own, own, false);
        scaling.load(scalingSection(kind));
        m_scaling = scaling;
    } else if (kind == kUserDefined) {
        m_scaling = Scaling{};
    }
}

bool ChannelKind::usesConvertedSide() const {
    // Kind 100 uses the converted side even when its scaling is not enabled.
    return m_scaling && (m_scaling->enabled || m_valueNumber == kUserDefined);
}

QString ChannelKind::name() const {
    return usesConvertedSide() ? m_scaling->converted.name : nameOf(m_valueNumber);
}

QString ChannelKind::unit() const {
    return usesConvertedSide() ? m_scaling->converted.unit : unitOf(m_valueNumber);
}

QString ChannelKind::title() const {
    return titleFrom(name(), unit());
}

void ChannelKind::setTitle(const QString& heading) {
    // Kinds without a name, such as the run marker, give an empty title and can never match.
    for (int kind = 0; kind <= 20; ++kind) {
        const QString own = titleOf(kind);
        if (!own.isEmpty() && own == heading) {
            setNumber(kind);
            return;
        }
    }
    setNumber(kUserDefined);
    if (heading.contains(QLatin1Char('['))) {
        // For example, "Flow [L/min]" becomes "Flow [L/min", which gives the name "Flow " with its
        // trailing space and the unit "L/min".
        QString text = heading.trimmed();
        text.remove(QLatin1Char(']'));
        const qsizetype open = text.indexOf(QLatin1Char('['));
        m_scaling->converted.name = text.left(open);
        // The unit is what follows the first "[" up to a possible second one.
        const QString rest = text.mid(open + 1);
        m_scaling->converted.unit = rest.section(QLatin1Char('['), 0, 0);
    } else {
        m_scaling->converted.name = heading;
        m_scaling->converted.unit.clear();
    }
}

double ChannelKind::valueMin() const {
    if (usesConvertedSide()) return m_scaling->valueMin();
    // Kinds with no own range and no scaling in use fall back to 0.
    return minimumOf(m_valueNumber).value_or(0.0);
}

double ChannelKind::valueMax() const {
    if (usesConvertedSide()) return m_scaling->valueMax();
    return maximumOf(m_valueNumber).value_or(0.0);
}

bool ChannelKind::initiallyShown() const {
    return m_valueNumber != kDewPointC && m_valueNumber != kDewPointF;
}

} // namespace talix
