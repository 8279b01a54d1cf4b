#pragma once
// A channel's value scaling: a measured side and a converted side (name, unit,
// range). When enabled, the channel is titled and ranged by the converted side;
// the values themselves pass through unchanged.
#include <QString>

namespace talix {

class Class_ScalingValueOne {
public:
    QString Name;
    QString Unit;
    double Top = 0.0;
    double Bottom = 0.0;

    // Reads "Name", "Unit", "Top", "Bottom" of a settings section; a missing key
    // keeps the current value.
    void Open_(const QString& section);
};

class ClassScalingValue {
public:
    bool Enabled = false;
    Class_ScalingValueOne Measurements;
    Class_ScalingValueOne Scaling;

    void SetData(const Class_ScalingValueOne& measured, const Class_ScalingValueOne& converted, bool enabled);
    double ValueMin() const { return Scaling.Bottom; }
    double ValueMax() const { return Scaling.Top; }
    double ConvertOneValue(double value) const { return value; }

    // Reads "Enabled" from the section and the two sides from section + "_M" and "_S".
    void Open_(const QString& baseSection);
};

} // namespace talix
