#pragma once
// Why a data file could not be opened, in one line.
#include "files/csv_reader.h"

namespace talix {

// "line 12: a time that is not a date"; line is the reader's 1-based line or 0.
QString csvReadFailureText(CsvReadError error, int line);

} // namespace talix
