#include "core/save_file_commit.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace talix {

namespace {

bool fail(QSaveFile& file, QString* reason, const QString& why) {
    if (reason) *reason = why;
    file.cancelWriting();
    return false;
}

// Whether fsync failed for a reason that says nothing about the data: a file
// system or a file kind that has nothing to force.
bool syncNotSupported(int error) {
    return error == EINVAL || error == EROFS || error == ENOTSUP;
}

} // namespace

bool commitSaveFile(QSaveFile& file, QString* reason) {
    if (!file.isOpen()) return fail(file, reason, file.errorString());
    // An earlier write that failed: what is in the file is not what was written.
    if (file.error() != QFileDevice::NoError) return fail(file, reason, file.errorString());
    if (!file.flush()) return fail(file, reason, file.errorString());
    if (const int handle = file.handle(); handle >= 0 && ::fsync(handle) != 0) {
        const int error = errno;
        if (!syncNotSupported(error)) return fail(file, reason, QString::fromLocal8Bit(std::strerror(error)));
    }
    if (!file.commit()) {
        if (reason) *reason = file.errorString();
        return false;
    }
    return true;
}

} // namespace talix
