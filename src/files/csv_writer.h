#pragma once
// Writes a data set as a data file: the information block, the operating-time line
// when the status record has a model, the conversion remarks line, the heading
// line and one line per point, each ended by CR LF, in code page 932.
#include <QString>

#include <optional>
#include <string>

namespace talix {

class DataSet;

// A text of the data set that the file cannot hold: what it is, as the window
// shows it ("備考 2024年06月01日", a channel's title, an information label), and
// its first character that the code page lacks (after the look-alikes).
struct CsvUnwritableText {
    QString field;
    char32_t character = 0;
    // "備考 2024年06月01日 「€」"
    QString describe() const;
};

// The whole file; none when a text has a character the code page cannot hold.
std::optional<std::string> buildCsvBytes(const DataSet& data);

// The first text of the data set that the file cannot hold, in file order; none
// when every text can be written.
std::optional<CsvUnwritableText> findUnwritableText(const DataSet& data);

// Builds and writes the file. A previous file at the path is replaced only once
// the new one is completely written, so a failed or interrupted save leaves it as
// it was. False when the file cannot be built, created or written; unwritable
// then tells which text stopped it, if one did, and reason why the system refused
// to create or write it ("No space left on device"), if it did.
bool writeCsvFile(const DataSet& data, const QString& path,
                  std::optional<CsvUnwritableText>* unwritable = nullptr, QString* reason = nullptr);

// The lines before the data lines (information block, operating-time line,
// remarks line, heading line), for a file written in parts; none when a text has
// a character the code page cannot hold.
std::optional<std::string> buildCsvHeaderBytes(const DataSet& data);

// Appends the data lines of points [from, to) (0-based), numbered from + 1 on.
void appendCsvDataLines(std::string& out, const DataSet& data, std::size_t from, std::size_t to);

// Appends a value as appendGeneralNumber does. Values of at most two decimals
// (what the loggers' data sets hold) take a direct path: a decimal of at most 15
// significant digits that reads back as the value is what the 15-digit rounding
// gives, so the text is the same, several times faster.
void appendCsvValue(std::string& out, double value);

} // namespace talix
