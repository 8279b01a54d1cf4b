#include "opetime/time_order.h"

#include "data/channel.h"

#include <algorithm>
#include <numeric>

namespace talix {

TimeOrder::TimeOrder(const Channel& times) : m_times(times), m_size(times.size()) {
    const ChunkedSeries& series = times.series();
    bool ascending = true;
    for (int row = 2; row <= m_size && ascending; ++row)
        ascending = !(series.value(static_cast<std::size_t>(row - 1)) <
                      series.value(static_cast<std::size_t>(row - 2)));
    if (ascending) return;
    m_rows.resize(static_cast<std::size_t>(m_size));
    std::iota(m_rows.begin(), m_rows.end(), 1);
    std::stable_sort(m_rows.begin(), m_rows.end(), [&series](int a, int b) {
        return series.value(static_cast<std::size_t>(a - 1)) < series.value(static_cast<std::size_t>(b - 1));
    });
}

TimeOrder TimeOrder::ofAscending(const Channel& times) {
    return TimeOrder(times, times.size());
}

double TimeOrder::time(int position) const {
    return m_times.series().value(static_cast<std::size_t>(row(position) - 1));
}

int TimeOrder::daySearchStart(double dayStart) const {
    int found = 1;
    for (int position = 1; position <= m_size; position += kDaySearchStep) {
        if (!(time(position) < dayStart)) break;
        found = position;
    }
    return found;
}

} // namespace talix
