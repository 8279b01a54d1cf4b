#pragma once
// The data lines left out of a file as damaged: the first few of them with why,
// in file order, and how many there were. A file this program wrote has none.
#include <vector>

namespace talix {

enum class CsvLineFault {
    ValueNotANumber, // a value field that is not wholly a number ("1x2.4", "abc", "")
    FieldsMissing,   // fewer fields than the value columns need
    LineCut,         // the last line, without its line end: the file ends inside it
    Unreadable,      // of a journal: any other line that cannot be read
};

struct CsvSkippedLine {
    int line = 0; // 1-based, in the file
    CsvLineFault fault = CsvLineFault::ValueNotANumber;
};

class CsvSkippedLines {
public:
    // Lines told by name; the rest are only counted.
    static constexpr int kNamedLines = 5;

    void add(int line, CsvLineFault fault);
    // Those of a later stretch of the file whose lines are counted from 1 after
    // linesBefore lines.
    void append(const CsvSkippedLines& later, int linesBefore);

    bool empty() const { return m_count == 0; }
    int count() const { return m_count; }
    const std::vector<CsvSkippedLine>& named() const { return m_named; }

private:
    std::vector<CsvSkippedLine> m_named;
    int m_count = 0;
};

} // namespace talix
