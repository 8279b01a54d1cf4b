#pragma once
// Finishing a file written through QSaveFile so that a failed write is never
// taken for a saved file.
//
// QSaveFile::commit() writes what its buffer still holds while it closes the
// temporary file and does not look at the outcome of that write; nor at the
// outcome of forcing the file to disk. Output that fits in the buffer (about
// 16 KB) on a full disk would take the target's place as an empty file. Here the
// buffer is written and the file forced to disk first, each failure noticed; the
// target is replaced only when both succeeded.
#include <QString>

class QSaveFile;

namespace talix {

// Writes what is buffered, forces the file to disk and puts it in the target's
// place. False, with the system's reason, when any step fails: the temporary file
// is then removed and the target stays as it was.
bool commitSaveFile(QSaveFile& file, QString* reason = nullptr);

} // namespace talix
