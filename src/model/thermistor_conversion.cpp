#include "thermistor_conversion.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace talix {

namespace {

constexpr double kNominalOhms = 10000.0; // resistance at 25 degrees C

struct RatioRow {
    double celsius;
    double ratio; // R(T) / R(25 degrees C)
    double logRatio;
};

constexpr std::size_t kRowCount = 34;
using RatioTable = std::array<RatioRow, kRowCount>;

// The ratio table with the logarithms worked out; built on the first
// conversion and kept for the rest of the run.
const RatioTable& ratioRows() {
    static const RatioTable rows = [] {
        constexpr std::array<double, kRowCount> ratios = {
            18.85, 14.429, 11.133, 8.656, 6.779,  5.346, 4.245, 3.393,  2.728,  2.207, 1.796, 1.47,
            1.209, 1.0,    0.831,  0.694, 0.583,  0.491, 0.416, 0.354,  0.302,  0.259, 0.223, 0.192,
            0.167, 0.145,  0.127,  0.111, 0.0975, 0.086, 0.076, 0.0674, 0.0599, 0.0534};
        RatioTable table{};
        for (std::size_t i = 0; i < kRowCount; ++i) {
            table[i] = {-40.0 + 5.0 * static_cast<double>(i), ratios[i], std::log10(ratios[i])};
        }
        return table;
    }();
    return rows;
}

} // namespace

double thermistorResistanceFromCount(double count) {
    return count / 65536.0 * 1.0 / 4.0 / 0.00001;
}

double thermistorTemperatureFromResistance(double ohms) {
    const RatioTable& rows = ratioRows();
    double ratio = ohms / kNominalOhms;
    if (ratio <= 0.0) ratio = rows.back().ratio;

    // The first row colder-to-hotter whose ratio lies strictly below the
    // measured one closes the bracket; a ratio at or below the last row's
    // extends the last segment.
    std::size_t i = kRowCount - 1;
    for (std::size_t row = 1; row < kRowCount; ++row) {
        if (rows[row].ratio < ratio) {
            i = row;
            break;
        }
    }
    const RatioRow& lower = rows[i - 1];
    const RatioRow& upper = rows[i];
    const double slope = (upper.celsius - lower.celsius) / (upper.logRatio - lower.logRatio);
    return upper.celsius + slope * (std::log10(ratio) - upper.logRatio);
}

} // namespace talix
