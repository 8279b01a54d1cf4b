#pragma once
// The running application and a second start of it talk over a local socket
// next to the single-instance lock: the second start asks the first to come to
// the front and to open the files named on its command line, then ends.
#include <QObject>
#include <QStringList>

class QLocalServer;

namespace talix {

class InstanceMessenger : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kSocketName = "talix-control.socket";
    static constexpr int kSendTimeoutMs = 3000;

    // folder: where the socket lives, the lock's folder.
    explicit InstanceMessenger(const QString& folder, QObject* parent = nullptr);
    ~InstanceMessenger() override;

    // The running application listens (a socket left by a process that died is replaced).
    bool listen();
    QString socketPath() const { return m_path; }

    // A second start: asks the running application to come to the front and open
    // the files (absolute paths). False when it could not be reached in time.
    static bool sendActivation(const QString& folder, const QStringList& files);

signals:
    // A second start asked for the front, with files to open (possibly none).
    void activationRequested(const QStringList& files);

private:
    void readConnection();

    QString m_path;
    QLocalServer* m_server;
};

} // namespace talix
