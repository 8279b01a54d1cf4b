#pragma once
// The kind of a channel: its number gives name, unit, title, default range and
// (for the voltage, current and user-defined kinds) a scaling.
#include "data/scaling.h"

#include <QString>
#include <optional>

namespace talix {

class ChannelKind {
public:
    // Kind numbers.
    static constexpr int kRecordNumber = 0;
    static constexpr int kDateTime = 1;
    static constexpr int kRunMarker = 2;
    static constexpr int kRemarks = 3;
    static constexpr int kTemperatureC = 11;
    static constexpr int kTemperatureF = 12;
    static constexpr int kHumidity = 13;
    static constexpr int kDewPointC = 14;
    static constexpr int kDewPointF = 15;
    static constexpr int kVoltage10 = 16;
    static constexpr int kCurrent = 17;
    static constexpr int kVoltage30 = 18;
    static constexpr int kUserDefined = 100;

    int number() const { return m_valueNumber; }
    // Sets the number and gives the kind its scaling (loaded from the settings
    // store for the voltage and current kinds, a new empty one for kind 100).
    void setNumber(int kind);

    QString name() const;
    QString unit() const;
    QString title() const;
    // Sets the kind from a column heading: the first kind 0..20 whose own title
    // equals the heading, else kind 100 with name and unit parsed from it.
    void setTitle(const QString& heading);

    double valueMin() const;
    double valueMax() const;
    bool initiallyShown() const;

    // The scaling, or none. Writable so that a save or an open can switch it off.
    const std::optional<Scaling>& scaling() const { return m_scaling; }
    std::optional<Scaling>& scaling() { return m_scaling; }

    // Name, unit and range of a kind number by itself, ignoring any scaling.
    static QString nameOf(int kind);
    static QString unitOf(int kind);
    static QString titleOf(int kind);
    static std::optional<double> minimumOf(int kind);
    static std::optional<double> maximumOf(int kind);

private:
    bool usesConvertedSide() const;

    int m_valueNumber = 0;
    std::optional<Scaling> m_scaling;
};

} // namespace talix
