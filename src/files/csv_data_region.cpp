#include "files/csv_data_region.h"

#include "data/data_set.h"
#include "files/csv_data_part.h"
#include "files/csv_lines.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <exception>
#include <system_error>
#include <thread>

namespace talix {

namespace {

// Most parts read side by side.
constexpr int kMaxParts = 16;

// The channels of a part after the first, joined to the data set's afterwards.
struct PartChannels {
    Channel times;
    std::vector<Channel> values;
};

int threadCount(const CsvPartition& partition) {
    const int threads =
        partition.threads > 0 ? partition.threads : static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(threads, 1, kMaxParts);
}

// Where the parts start: the region's start, then line starts spread evenly over
// its bytes. One part when the file is small or the values could reach their
// limit (which only reading the lines in order tells exactly).
std::vector<std::int64_t> partStarts(CsvLineSource& source, const DataSet& data,
                                     const CsvPartition& partition) {
    const std::int64_t from = source.offset();
    std::vector<std::int64_t> starts{from};
    const std::int64_t valuesPerLine = data.channelCount() + 2;
    if (static_cast<std::int64_t>(kCsvMaxLines) * valuesPerLine > kCsvMaxStoredValues) return starts;
    const std::int64_t bytes = source.size() - from;
    int parts = partition.parts > 0 ? partition.parts : 2 * threadCount(partition);
    parts = std::clamp(parts, 1, kMaxParts);
    if (partition.minPartBytes > 0)
        parts = static_cast<int>(std::min<std::int64_t>(parts, bytes / partition.minPartBytes));
    for (int i = 1; i < parts; ++i) {
        const std::int64_t target = from + bytes * i / parts;
        const std::int64_t start =
            source.lineStartAfter(target, static_cast<std::int64_t>(kCsvMaxLineBytes) + 1);
        if (start > starts.back() && start < from + bytes) starts.push_back(start);
    }
    return starts;
}

} // namespace

CsvDataRegion readCsvDataRegion(CsvLineSource& source, int headingLine, const CsvDataColumns& columns,
                                DataSet& data, const CsvPartition& partition) {
    const int storedLines =
        static_cast<int>(std::min<std::int64_t>(kCsvMaxStoredValues / (data.channelCount() + 2), INT_MAX));
    const std::vector<std::int64_t> starts = partStarts(source, data, partition);
    const std::size_t count = starts.size();

    // The first part reads into the data set itself, the others into channels of their own.
    std::vector<PartChannels> channels(count - 1);
    std::vector<CsvDataPart> parts;
    parts.reserve(count);
    parts.emplace_back(columns, CsvPointChannels{&data.times, columns.channels}, storedLines);
    for (PartChannels& c : channels) {
        c.values.resize(columns.channels.size());
        CsvPointChannels points{&c.times, {}};
        for (Channel& value : c.values)
            points.values.push_back(&value);
        parts.emplace_back(columns, std::move(points), storedLines);
    }

    if (count == 1) {
        parts.front().read(source);
    } else {
        std::vector<std::unique_ptr<CsvLineSource>> sources;
        for (std::size_t i = 0; i < count; ++i)
            sources.push_back(source.range(starts[i], i + 1 < count ? starts[i + 1] : -1));
        std::vector<std::exception_ptr> failures(count);
        // Each thread takes the next part not yet taken, this one the first.
        std::atomic<std::size_t> next{1};
        const auto readParts = [&](std::size_t first) {
            for (std::size_t i = first; i < count; i = next++) {
                try {
                    parts[i].read(*sources[i]);
                } catch (...) {
                    failures[i] = std::current_exception();
                }
            }
        };
        std::vector<std::thread> threads;
        try {
            const auto helpers =
                static_cast<std::size_t>(std::min<int>(threadCount(partition), static_cast<int>(count))) - 1;
            while (threads.size() < helpers)
                threads.emplace_back([&readParts, &next] { readParts(next++); });
        } catch (const std::system_error&) {
            // No more threads to be had: the parts are read by those there are.
        }
        readParts(0);
        for (std::thread& thread : threads)
            thread.join();
        for (const std::exception_ptr& failure : failures)
            if (failure) std::rethrow_exception(failure);
    }

    // The parts in file order: the first fault ends the reading, and a line past
    // the most a file may have is a fault of its own, before anything on it.
    CsvDataRegion region;
    int before = headingLine; // lines before the part
    const auto tooManyLines = [&region, headingLine] {
        region.fault = CsvReadError::TooManyLines;
        region.faultLine = kCsvMaxLines + 1;
        region.lines = kCsvMaxLines + 1 - headingLine;
    };
    for (const CsvDataPart& part : parts) {
        if (part.fault() != CsvReadError::None) {
            const int line = before + part.faultLine();
            const int lastRead = part.faultOfSource() ? line - 1 : line;
            if (lastRead > kCsvMaxLines) {
                tooManyLines();
            } else {
                region.fault = part.fault();
                region.faultLine = line;
                region.lines = lastRead - headingLine;
            }
            return region;
        }
        if (before + part.lines() > kCsvMaxLines) {
            tooManyLines();
            return region;
        }
        if (region.dataError == CsvReadError::None && part.dataError() != CsvReadError::None) {
            region.dataError = part.dataError();
            region.dataErrorLine = before + part.dataErrorLine();
        }
        region.span.append(part.span(), before);
        region.skipped.append(part.skipped(), before);
        before += part.lines();
    }
    region.lines = before - headingLine;
    if (region.dataError != CsvReadError::None) return region;

    for (PartChannels& c : channels) {
        data.times.appendMoved(std::move(c.times));
        for (std::size_t v = 0; v < c.values.size(); ++v)
            columns.channels[v]->appendMoved(std::move(c.values[v]));
    }
    data.runMarkers.appendRun(data.times.size());
    return region;
}

} // namespace talix
