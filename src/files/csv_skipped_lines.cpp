/*
 * Collects skipped lines: every one is counted, but only the first kNamedLines keep their line and
 * fault, so merging stretches in file order keeps the earliest ones.
 */
#include "files/csv_skipped_lines.h"

namespace talix {

void CsvSkippedLines::add(int line, CsvLineFault fault) {
    if (m_named.size() < static_cast<std::size_t>(kNamedLines)) m_named.push_back({line, fault});
    ++m_count;
}

void CsvSkippedLines::append(const CsvSkippedLines& later, int linesBefore) {
    for (const CsvSkippedLine& skipped : later.m_named)
        if (m_named.size() < static_cast<std::size_t>(kNamedLines))
            m_named.push_back({linesBefore + skipped.line, skipped.fault});
    m_count += later.m_count;
}

} // namespace talix
