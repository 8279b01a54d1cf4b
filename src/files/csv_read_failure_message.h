#pragma once
// Why a data file could not be opened, as the windows say it: one line from the
// text table, with the line of the file where the reader stopped.
#include "files/csv_reader.h"

#include <QString>

namespace talix {

// "104行目：日時として読めません"; line is the reader's 1-based line or 0.
QString csvReadFailureMessage(CsvReadError error, int line);

} // namespace talix
