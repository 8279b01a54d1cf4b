#pragma once
// The kind of a channel: its number gives name, unit, title, default range and
// (for the voltage, current and user-defined kinds) a scaling.
#include "data/scaling_value.h"

#include <QString>
#include <optional>

namespace talix {

class Class_DataKind {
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

    int value_() const { return value_number_; }
    // Sets the number and gives the kind its scaling (loaded from the settings
    // store for the voltage and current kinds, a new empty one for kind 100).
    void setValue_(int kind);

    QString name_() const;
    QString Unit_() const;
    QString Title_() const;
    // Sets the kind from a column heading: the first kind 0..20 whose own title
    // equals the heading, else kind 100 with name and unit parsed from it.
    void setTitle_(const QString& heading);

    double ValueMin() const;
    double ValueMax() const;
    bool InitDispFlag() const;

    // The scaling, or none. Writable so that a save or an open can switch it off.
    const std::optional<ClassScalingValue>& ScalingValue() const { return scaling_; }
    std::optional<ClassScalingValue>& ScalingValue() { return scaling_; }

    // Name, unit and range of a kind number by itself, ignoring any scaling.
    static QString OwnName(int kind);
    static QString OwnUnit(int kind);
    static QString OwnTitle(int kind);
    static std::optional<double> OwnMin(int kind);
    static std::optional<double> OwnMax(int kind);

private:
    bool UsesConvertedSide() const;

    int value_number_ = 0;
    std::optional<ClassScalingValue> scaling_;
};

} // namespace talix
