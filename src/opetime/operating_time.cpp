/*
 * Builds and keeps one operating bar per calendar day from a data set. setDataSet sizes the day
 * list from the span of dates, finds the time order and recalculates every day. takeAddedRows
 * recalculates only the tail after an append, and falls back to setDataSet when the start day, the
 * order or the day count rules that out. calculateDays walks the days in time order, with each
 * day's build returning the position where the next day starts. It may split the days into two
 * halves, one of them on a second thread. The threshold is read when the calculation runs.
 */
#include "opetime/operating_time.h"

#include "core/numbers.h"
#include "data/data_set.h"
#include "opetime/operating_reader.h"
#include "opetime/operating_time_text.h"
#include "opetime/time_order.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>

namespace talix {

void OperatingTime::setModelName(const QString& text) {
    m_modelName = withoutCommas(text);
}
void OperatingTime::setTypeName(const QString& text) {
    m_typeName = withoutCommas(text);
}
void OperatingTime::setChannelNumber(const QString& text) {
    m_channelNumber = withoutCommas(text);
}

// Only channel 1's converted maximum decides; a data set without points in channel 1 gets
// kInitialThreshold.
void OperatingTime::setInitThreshold(const DataSet& data) {
    const bool high = data.channelCount() >= 1 && data.channel(1).size() > 0 &&
                      data.channel(1).convertedMaximum() > kHighSystemAbove;
    m_threshold = high ? kHighThreshold : kInitialThreshold;
}

double OperatingTime::startDay(const DataSet& data) {
    return data.size() == 0 ? 0.0 : intFloor(data.times.convertedMinimum());
}

double OperatingTime::endDay(const DataSet& data) {
    return data.size() == 0 ? 0.0 : intFloor(data.times.convertedMaximum());
}

int OperatingTime::dayCount(const DataSet& data) {
    if (data.size() == 0) return 0;
    // Example: dates 10.3 and 12.9 floor to 10 and 12, giving 3 days; a span above kMaxDayCount
    // yields 0 days.
    const double count = endDay(data) - startDay(data) + 1.0;
    return count > kMaxDayCount ? 0 : static_cast<int>(count);
}

void OperatingTime::setDataSet(const DataSet& data) {
    resizeDays(dayCount(data));
    const TimeOrder order(data.times);
    m_rowsAscend = order.rowsAscend();
    calculateDays(data, 0, order);
}

void OperatingTime::takeAddedRows(const DataSet& data, int addedRows) {
    const int previousSize = data.size() - addedRows;
    // Day indexes count from the start day, so a changed earliest date, an empty model or no
    // earlier rows needs a full rebuild.
    if (addedRows <= 0 || previousSize < 1 || m_days.empty() || startDay(data) != m_days.front()->date()) {
        setDataSet(data);
        return;
    }
    const double lastOld = data.times.value(previousSize);
    // Appended in time order to rows in time order: the rows stay the order.
    bool ascending = m_rowsAscend;
    // Only the appended rows are checked, each against the row before it, starting from the
    // previous last row.
    for (int row = previousSize + 1; row <= data.size() && ascending; ++row)
        ascending = !(data.times.value(row) < data.times.value(row - 1));
    if (!ascending) {
        setDataSet(data);
        return;
    }
    const int count = dayCount(data);
    // Fewer days than are held: recalculate everything.
    if (count < dayCount()) {
        setDataSet(data);
        return;
    }
    resizeDays(count);
    // The previous last row now holds its state up to the next row: recalculate
    // from its day, and from the day before, which it ends when it falls on 00:00.
    const double lastOldDay = intFloor(lastOld) - startDay(data);
    // Example: start day 100 and a previous last row at 103.0 give lastOldDay 3, so days from
    // index 2 on are rebuilt; the rows are known to ascend, so nothing is sorted.
    calculateDays(data, std::max(0, static_cast<int>(lastOldDay) - 1), TimeOrder::ofAscending(data.times));
}

OperatingDay* OperatingTime::oneDay(int index) {
    if (index < 0 || index >= dayCount()) return nullptr;
    return m_days[static_cast<std::size_t>(index)].get();
}

const OperatingDay* OperatingTime::oneDay(int index) const {
    if (index < 0 || index >= dayCount()) return nullptr;
    return m_days[static_cast<std::size_t>(index)].get();
}

// Whole seconds are summed per day before converting: 282600 s give 78.5 hours.
double OperatingTime::accumulationOperatingTime() const {
    long long seconds = 0;
    for (const auto& day : m_days)
        seconds += day->gData().operatingSeconds();
    return static_cast<double>(seconds) / 3600.0;
}

// Days below the new count keep their objects, so their remarks and pointers stay; only new slots
// get fresh days.
void OperatingTime::resizeDays(int count) {
    const auto size = static_cast<std::size_t>(count);
    const std::size_t kept = std::min(m_days.size(), size);
    m_days.resize(size);
    for (std::size_t j = kept; j < size; ++j)
        m_days[j] = std::make_unique<OperatingDay>();
}

void OperatingTime::calculateDays(const DataSet& data, int fromIndex, const TimeOrder& order) {
    const double firstDay = startDay(data);
    const OperatingReader operating(data, m_threshold);
    const int count = dayCount();
    // Days from..to in one pass over their samples in time order: each day starts
    // where the day before ended.
    const auto calculate = [&](int from, int to, int position) {
        std::vector<DayBarSegment> scratch;
        for (int j = from; j < to; ++j) {
            OperatingDay& day = *m_days[static_cast<std::size_t>(j)];
            day.setDate(firstDay + j);
            position = day.gData().build(day.date(), position, order, operating, scratch);
        }
    };
    // The position of the first sample not before fromIndex's day, where the pass resumes.
    const int first = order.firstNotBefore(firstDay + fromIndex);
    // A long record: the days from that of the middle sample on, on a thread of their own.
    int middle = count;
    if (order.size() - first >= kSamplesForTwoThreads && std::thread::hardware_concurrency() > 1)
        middle = std::clamp(static_cast<int>(intFloor(order.time((first + order.size()) / 2)) - firstDay),
                            fromIndex, count);
    // When either half would be empty, one pass covers all days.
    if (middle <= fromIndex || middle >= count) {
        calculate(fromIndex, count, first);
        return;
    }
    std::exception_ptr failure;
    // The later half finds its own start position; an exception is kept and rethrown after the
    // join, so it never leaves the thread.
    const auto later = [&] {
        try {
            calculate(middle, count, order.firstNotBefore(firstDay + middle));
        } catch (...) {
            failure = std::current_exception();
        }
    };
    std::thread thread;
    try {
        thread = std::thread(later);
    } catch (const std::system_error&) {
        // The halves write disjoint days, so running the later half first here gives the same
        // result.
        later(); // no thread to be had
    }
    calculate(fromIndex, middle, first);
    if (thread.joinable()) thread.join();
    if (failure) std::rethrow_exception(failure);
}

} // namespace talix
