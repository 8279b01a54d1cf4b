#pragma once
// The save and open flows of data files. They reach the user only through
// UserPrompt (file dialogs, Yes/No questions, messages); showing an opened data set
// in a data window, and any busy display, is the caller's business.
#include "files/csv_reader.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace talix {

class DataSet;
class Scaling;
class UserPrompt;

// The save command of a data window: which data to save when channel 1 is
// converted, the save dialog with the proposed name, ".csv" appended when the
// chosen path lacks it, DirPath remembered, the file written. True when the file
// was written; the data set is then marked saved. A failed write shows Texts::fileNotSaved().
bool saveDataFlow(UserPrompt& prompt, DataSet& data);

// The open flow for a path, or through the open dialog when the path is empty: the
// file read, the conversion question when channel 1 is converted, the
// operating-time line attached. The new data set, or none when the open fails; no
// message is shown then. An opened file is told with a message when damaged data
// lines were left out (which skipped, when given, receives) and when its
// operating-time threshold gave way to the initial one. failure, when given, receives the reader's reason
// (None for a cancelled dialog).
struct OpenFailure {
    CsvReadError error = CsvReadError::None;
    int line = 0;
};
std::unique_ptr<DataSet> openDataFlow(UserPrompt& prompt, const QString& path = {},
                                      OpenFailure* failure = nullptr, CsvSkippedLines* skipped = nullptr);

// The message of a file that could not be opened: Texts::fileNotOpened() and, on a
// second line, why ("104行目：日時として読めません").
QString openFailureMessage(const OpenFailure& failure);

// The main window's open command: the open flow, and the failure's message when it
// fails. A cancelled open dialog shows nothing.
std::unique_ptr<DataSet> openDataCommand(UserPrompt& prompt, const QString& path = {});

// Files dropped on the main window: each opened in the list's order by the open
// flow and handed to show; a file that fails to open is skipped without a message.
void openDroppedFiles(UserPrompt& prompt, const QStringList& paths,
                      const std::function<void(std::unique_ptr<DataSet>)>& show);

// The question the open flow asks when channel 1 of the file is converted.
QString convertQuestionText(const Scaling& scaling);

} // namespace talix
