#pragma once
// One running application per user: a lock file in the user's runtime folder
// ($XDG_RUNTIME_DIR, private to the user). The lock names the process holding
// it, so a lock left behind by a process that died (kill -9, power loss) is
// recognised as stale and taken over; a lock is never declared stale by age.
#include <QLockFile>
#include <QString>

#include <memory>

namespace talix {

class SingleInstance {
public:
    static constexpr const char* kLockFileName = "talix-control.lock";

    // folder: where the lock lives; empty means the user's runtime folder.
    explicit SingleInstance(const QString& folder = {});
    ~SingleInstance();

    // True when this process now holds the lock (or held it already); false when
    // another live process of the application holds it, or when the lock cannot
    // be made at all (heldElsewhere() tells which).
    bool tryAcquire();
    // After a failed tryAcquire: a live instance holds the lock. False when the
    // lock could not be made (folder missing, read-only or full).
    bool heldElsewhere() const { return m_heldElsewhere; }
    bool isHeld() const;
    void release();

    QString lockFilePath() const { return m_path; }

    // The user's runtime folder.
    static QString defaultFolder();

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_heldElsewhere = false;
};

} // namespace talix
