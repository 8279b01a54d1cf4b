#pragma once
// File names and folders of the open and save flows: the ".csv" rule, the
// proposed name of a save, the folder remembered in the settings store (DirPath).
#include <QString>

namespace talix {

class DataSet;

// The name after the last "/" or "\" of a path.
QString fileNameOfPath(const QString& path);

// True when the path holds ".csv" in any letter case ("DATA.CSV" too).
bool holdsCsvExtension(const QString& path);
// The path, with ".csv" appended when it does not hold ".csv".
QString withCsvExtension(const QString& path);

// Recognition name, "_", the earliest time as yymmdd_hhnnss, ".csv"; characters
// that a file name cannot hold (the name comes from the logger) become "_".
// A data set without points gives the recognition name and ".csv".
QString proposedFileName(const DataSet& data);

// The folder the file dialogs show first: DirPath of the application's section,
// by default the user's documents folder.
QString dataFileFolder();
// Remembers the folder of a chosen file as DirPath.
void saveDataFileFolder(const QString& chosenPath);

} // namespace talix
