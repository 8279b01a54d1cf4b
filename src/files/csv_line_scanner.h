#pragma once
// Splits a run of whole lines into lines, finding in the same pass over the bytes
// where each line's fields end and whether the line is plain: printable ASCII
// without quotes, as data lines are. The bytes are looked at sixty-four at a
// time for commas and for bytes that are not plain, the CR that ends a line among
// them; their places are then taken in order, so that a line costs about the same
// wherever it stands.
#include "files/csv_reader.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace talix {

// One line as the scanner found it.
struct CsvScannedLine {
    std::string_view text;
    // Whether the line holds anything but printable ASCII other than '"'.
    bool special = false;
    // Of a plain line: its commas, how many and where the first kCsvMaxColumns + 1
    // of them stand.
    std::size_t commaCount = 0;
    const std::uint32_t* commas = nullptr;
};

class CsvLineScanner {
public:
    CsvLineScanner();

    // Calls take(line) for each line of lines in order until it returns false;
    // false then. lines: whole lines, each ended by CR or CR LF, but the last one
    // may lack its end; less than 4 GiB. The line is valid during the call.
    template <typename Take> bool forEachLine(std::string_view lines, Take&& take);

private:
    static constexpr std::size_t kStretch = 4096; // bytes whose places are taken at once

    // The places of the commas and of the bytes that are not plain among the
    // bytes from..from + kStretch of lines (or up to their end), in order: how many.
    std::size_t findPlaces(std::string_view lines, std::size_t from);

    bool m_wide = false; // the processor compares 32 bytes at once
    std::array<std::uint32_t, kStretch + 64> m_places{};
    std::array<std::uint32_t, kCsvMaxColumns + 1> m_commas{};
};

template <typename Take> bool CsvLineScanner::forEachLine(std::string_view lines, Take&& take) {
    const std::size_t size = lines.size();
    std::size_t start = 0; // of the line under way
    std::size_t commaCount = 0;
    for (std::size_t stretch = 0; stretch < size; stretch += kStretch) {
        if (stretch + kStretch <= start) continue; // within a line read the long way
        const std::size_t count = findPlaces(lines, stretch);
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t place = m_places[k];
            if (place < start) continue; // the LF of a CR LF, or within a line read the long way
            const char c = lines[place];
            if (c == ',') {
                if (commaCount < m_commas.size())
                    m_commas[commaCount] = static_cast<std::uint32_t>(place - start);
                ++commaCount;
                continue;
            }
            // The CR that ends a plain line, or else the line is read the long way
            // and only its end is wanted.
            std::size_t end = place;
            CsvScannedLine line;
            if (c != '\r') {
                line.special = true;
                end = lines.find('\r', place);
                if (end == std::string_view::npos) end = size;
            }
            line.text = lines.substr(start, end - start);
            line.commaCount = commaCount;
            line.commas = m_commas.data();
            if (!take(line)) return false;
            start = end + 1;
            if (start < size && lines[start] == '\n') ++start;
            commaCount = 0;
        }
    }
    if (start >= size) return true;
    // The last line, without its end.
    CsvScannedLine line;
    line.text = lines.substr(start);
    line.commaCount = commaCount;
    line.commas = m_commas.data();
    return take(line);
}

} // namespace talix
