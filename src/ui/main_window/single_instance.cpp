#include "ui/main_window/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace talix {

SingleInstance::SingleInstance(const QString& folder) {
    const QString dir = folder.isEmpty() ? defaultFolder() : folder;
    m_path = QDir(dir).filePath(QString::fromLatin1(kLockFileName));
    m_lock = std::make_unique<QLockFile>(m_path);
    // Staleness by age would let a second start steal the lock of a long-running
    // instance; only a dead owner makes the lock stale.
    m_lock->setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::tryAcquire() {
    m_heldElsewhere = false;
    if (m_lock->isLocked()) return true;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    if (m_lock->tryLock(0)) return true;
    m_heldElsewhere = m_lock->error() == QLockFile::LockFailedError;
    return false;
}

bool SingleInstance::isHeld() const {
    return m_lock->isLocked();
}

void SingleInstance::release() {
    m_lock->unlock();
}

QString SingleInstance::defaultFolder() {
    // Qt creates a private fallback folder (0700) when XDG_RUNTIME_DIR is not set.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) return runtime;
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

} // namespace talix
