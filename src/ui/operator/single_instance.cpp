#include "ui/operator/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace talix {

SingleInstance::SingleInstance(const QString& folder) {
    const QString dir = folder.isEmpty() ? DefaultFolder() : folder;
    path_ = QDir(dir).filePath(QString::fromLatin1(kLockFileName));
    lock_ = std::make_unique<QLockFile>(path_);
    // Staleness by age would let a second start steal the lock of a long-running
    // instance; only a dead owner makes the lock stale.
    lock_->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::TryAcquire() {
    if (lock_->isLocked()) return true;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    return lock_->tryLock(0);
}

bool SingleInstance::IsHeld() const {
    return lock_->isLocked();
}

void SingleInstance::Release() {
    lock_->unlock();
}

QString SingleInstance::DefaultFolder() {
    // Qt creates a private fallback folder (0700) when XDG_RUNTIME_DIR is not set.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) return runtime;
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

} // namespace talix
