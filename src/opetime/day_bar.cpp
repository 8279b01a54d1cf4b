#include "opetime/day_bar.h"

#include "opetime/operating_reader.h"
#include "opetime/time_order.h"

#include <cmath>

namespace talix {

namespace {

// The samples of rows that are in time order: position p is row p, read block by
// block straight from the channels.
class AscendingSamples {
public:
    AscendingSamples(const Channel& times, const OperatingReader& operating)
        : m_times(times.series()), m_size(times.size()), m_operating(operating) {
        if (const Channel* values = operating.channel()) {
            m_values = &values->series();
            m_valueCount = values->series().size();
        }
    }

    int size() const { return m_size; }
    double time(int position) {
        const auto index = static_cast<std::size_t>(position - 1);
        locate(index);
        return m_timeBlock[index & ChunkedSeries::kChunkMask];
    }
    bool operating(int position) {
        const auto index = static_cast<std::size_t>(position - 1);
        if (index >= m_valueCount) return false;
        locate(index);
        return m_operating.operating(m_valueBlock[index & ChunkedSeries::kChunkMask]);
    }

private:
    void locate(std::size_t index) {
        const std::size_t block = index >> ChunkedSeries::kChunkBits;
        if (block == m_block) return;
        m_block = block;
        m_timeBlock = m_times.blockOf(index);
        m_valueBlock = index < m_valueCount ? m_values->blockOf(index) : nullptr;
    }

    const ChunkedSeries& m_times;
    int m_size;
    const OperatingReader& m_operating;
    const ChunkedSeries* m_values = nullptr;
    std::size_t m_valueCount = 0;
    std::size_t m_block = std::size_t(-1);
    const double* m_timeBlock = nullptr;
    const double* m_valueBlock = nullptr;
};

// The samples in the order of a sorted index of the rows.
class SortedSamples {
public:
    SortedSamples(const TimeOrder& order, const OperatingReader& operating)
        : m_order(order), m_operating(operating) {}

    int size() const { return m_order.size(); }
    double time(int position) const { return m_order.time(position); }
    bool operating(int position) const { return m_operating(m_order.row(position)); }

private:
    const TimeOrder& m_order;
    const OperatingReader& m_operating;
};

} // namespace

int DayBar::build(double dayStart, int first, const TimeOrder& order, const OperatingReader& operating,
                  std::vector<DayBarSegment>& scratch) {
    if (order.rowsAscend()) {
        AscendingSamples samples(order.times(), operating);
        return fill(dayStart, first, samples, scratch);
    }
    SortedSamples samples(order, operating);
    return fill(dayStart, first, samples, scratch);
}

template <typename Samples>
int DayBar::fill(double dayStart, int first, Samples& samples, std::vector<DayBarSegment>& scratch) {
    const double dayEnd = dayStart + 1.0;
    const int size = samples.size();
    m_segments.clear();
    m_seconds = 0;
    // Each sample ends the segment before it, whose state is that of the sample
    // before it in time, and starts one that holds its own state; the very last
    // sample of the record holds none. The last segment is kept aside while the
    // samples that follow extend it, and stored once the state changes. The
    // segments are gathered in scratch and kept at their number.
    scratch.clear();
    bool held = first > 1 && first <= size && samples.operating(first - 1);
    bool any = false;
    DayBarSegment last;
    const auto append = [&](double end, bool value) {
        if (any && last.value == value) {
            last.endtime = end;
            return;
        }
        if (any) scratch.push_back(last);
        last = {any ? last.endtime : dayStart, end, value};
        any = true;
    };
    const auto sample = [&](int position, double t) {
        append(t, held);
        held = position < size && samples.operating(position);
    };
    int position = first;
    for (double t = 0.0; position <= size && (t = samples.time(position)) < dayEnd; ++position)
        sample(position, t);
    const int next = position;
    for (; position <= size && samples.time(position) == dayEnd; ++position)
        sample(position, dayEnd);
    if (!any) return next;
    append(dayEnd, held);
    scratch.push_back(last);
    m_segments.assign(scratch.begin(), scratch.end());

    for (const auto& s : m_segments)
        if (s.value) m_seconds += std::llround((s.endtime - s.starttime) * 86400.0);
    return next;
}

const DayBarSegment* DayBar::segment(int index) const {
    if (index < 0 || index >= static_cast<int>(m_segments.size())) return nullptr;
    return &m_segments[static_cast<std::size_t>(index)];
}

} // namespace talix
