#pragma once
// Writes a data set as a data file: the information block, the operating-time line
// when the status record has a model, the conversion remarks line, the heading
// line and one line per point, each ended by CR LF, in code page 932.
#include <QString>

#include <optional>
#include <string>

namespace talix {

class DataSet;

// The whole file; none when a text has a character the code page cannot hold.
std::optional<std::string> buildCsvBytes(const DataSet& data);

// Builds and writes the file. A previous file at the path is replaced only once
// the new one is completely written, so a failed or interrupted save leaves it as
// it was. False when the file cannot be built, created or written.
bool writeCsvFile(const DataSet& data, const QString& path);

// Appends a value as appendGeneralNumber does. Values of at most two decimals
// (what the loggers' data sets hold) take a direct path: a decimal of at most 15
// significant digits that reads back as the value is what the 15-digit rounding
// gives, so the text is the same, several times faster.
void appendCsvValue(std::string& out, double value);

} // namespace talix
