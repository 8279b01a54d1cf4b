#include "print/cell_text.h"

#include <vector>

namespace talix {

QString cellText(const QString& text, double room, const std::function<double(const QString&)>& width) {
    if (text.isEmpty() || width(text) < room) return text;
    // Ends of the leading parts, one per character.
    std::vector<qsizetype> ends;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
        ends.push_back(i + 1);
    }
    // Binary search for the last part that fits; the first character stays.
    std::size_t low = 0; // ends[low] is kept
    std::size_t high = ends.size() - 1;
    while (low < high) {
        const std::size_t mid = (low + high + 1) / 2;
        if (width(text.left(ends[mid])) < room)
            low = mid;
        else
            high = mid - 1;
    }
    return text.left(ends[low]);
}

} // namespace talix
