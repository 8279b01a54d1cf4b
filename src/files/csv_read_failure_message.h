#pragma once
// Why a data file could not be opened, as the windows say it: one line from the
// text table, with the line of the file where the reader stopped; and which
// damaged lines an opened file was read without.
#include "files/csv_reader.h"

#include <QString>
#include <QStringList>

namespace talix {

// "104行目：日時として読めません"; line is the reader's 1-based line or 0.
QString csvReadFailureMessage(CsvReadError error, int line);

// The data lines a read left out, one line of text each: how many, then the
// named ones with why ("20行目：値が数値ではありません"), then how many more.
// Empty when none were left out.
QStringList skippedLinesMessage(const CsvSkippedLines& skipped);

} // namespace talix
