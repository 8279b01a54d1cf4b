#pragma once
// A channel's value scaling: a measured side and a converted side (name, unit,
// range). When enabled, the channel is titled and ranged by the converted side;
// the values themselves pass through unchanged.
#include <QString>

namespace talix {

class ScalingSide {
public:
    QString name;
    QString unit;
    double top = 0.0;
    double bottom = 0.0;

    // Reads "Name", "Unit", "Top", "Bottom" of a settings section; a missing key
    // keeps the current value.
    void load(const QString& section);
};

class Scaling {
public:
    bool enabled = false;
    ScalingSide measured;
    ScalingSide converted;

    void setSides(const ScalingSide& measuredSide, const ScalingSide& convertedSide, bool isEnabled);
    double valueMin() const { return converted.bottom; }
    double valueMax() const { return converted.top; }
    double convert(double value) const { return value; }

    // Reads "Enabled" from the section and the two sides from section + "_M" and "_S".
    void load(const QString& baseSection);
};

} // namespace talix
