#include "opetime/time_order.h"

#include <algorithm>
#include <numeric>

namespace talix {

namespace {

bool ascends(const ChunkedSeries& series) {
    bool ascending = true;
    const double* previous = nullptr;
    series.forEachRun(0, series.size(), [&](const double* values, std::size_t, std::size_t n) {
        if (!ascending || n == 0) return;
        // A whole block at a time, without a branch a point.
        bool back = previous != nullptr && values[0] < *previous;
        for (std::size_t i = 1; i < n; ++i)
            back |= values[i] < values[i - 1];
        ascending = !back;
        previous = values + n - 1;
    });
    return ascending;
}

} // namespace

TimeOrder::TimeOrder(const Channel& times) : m_times(times), m_size(times.size()) {
    const ChunkedSeries& series = times.series();
    // A channel filled by appends knows its order; one changed since is checked.
    const std::optional<bool> known = times.ascending();
    if (known ? *known : ascends(series)) return;
    m_rows.resize(static_cast<std::size_t>(m_size));
    std::iota(m_rows.begin(), m_rows.end(), 1);
    std::stable_sort(m_rows.begin(), m_rows.end(), [&series](int a, int b) {
        return series.value(static_cast<std::size_t>(a - 1)) < series.value(static_cast<std::size_t>(b - 1));
    });
}

TimeOrder TimeOrder::ofAscending(const Channel& times) {
    return TimeOrder(times, times.size());
}

int TimeOrder::firstNotBefore(double t) const {
    int low = 1;
    int high = m_size + 1; // the answer lies in low..high
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (time(middle) < t)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

} // namespace talix
