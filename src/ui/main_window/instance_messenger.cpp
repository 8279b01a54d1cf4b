/*
 * A local-socket server takes activation messages from later starts, and a static sender writes
 * them. Each connection gathers its bytes until the peer disconnects; only then is the message
 * split into lines, checked for the leading "activate" line and turned into the file list of
 * activationRequested. The sender writes, disconnects and waits at each step for at most
 * kSendTimeoutMs.
 */
#include "ui/main_window/instance_messenger.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace talix {

namespace {

// One message: "activate", then one line per file; UTF-8, LF-separated.
const QByteArray kActivate = QByteArrayLiteral("activate");
// A message longer than this is not one of ours.
constexpr qint64 kMaxMessageBytes = 1 << 20;

QString pathIn(const QString& folder) {
    return QDir(folder).filePath(QString::fromLatin1(InstanceMessenger::kSocketName));
}

} // namespace

InstanceMessenger::InstanceMessenger(const QString& folder, QObject* parent)
    : QObject(parent), m_path(pathIn(folder)), m_server(new QLocalServer(this)) {
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &InstanceMessenger::readConnection);
}

InstanceMessenger::~InstanceMessenger() {
    m_server->close();
}

bool InstanceMessenger::listen() {
    // Any socket file already at the path is removed first, so that listen can take the path.
    QLocalServer::removeServer(m_path);
    return m_server->listen(m_path);
}

void InstanceMessenger::readConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        // Both lambdas share the buffer, so it lives as long as either connection does.
        auto buffer = std::make_shared<QByteArray>();
        const auto take = [this, socket, buffer] {
            buffer->append(socket->readAll());
            // A peer sending more than kMaxMessageBytes is cut off by an abort.
            if (buffer->size() > kMaxMessageBytes) socket->abort();
        };
        connect(socket, &QLocalSocket::readyRead, this, take);
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, buffer, take] {
            // Takes anything still unread before parsing. For example, "activate\n/a.csv\n" splits
            // into "activate", "/a.csv" and an empty line, which is skipped.
            take();
            socket->deleteLater();
            const QList<QByteArray> lines = buffer->split('\n');
            if (lines.isEmpty() || lines.constFirst() != kActivate) return;
            QStringList files;
            for (qsizetype i = 1; i < lines.size(); ++i)
                if (!lines[i].isEmpty()) files << QString::fromUtf8(lines[i]);
            emit activationRequested(files);
        });
    }
}

bool InstanceMessenger::sendActivation(const QString& folder, const QStringList& files) {
    QByteArray message = kActivate;
    for (const QString& file : files)
        message += '\n' + file.toUtf8();
    message += '\n';
    // A second start has nothing else to do: it waits on the socket, then ends.
    QLocalSocket socket;
    socket.connectToServer(pathIn(folder));
    if (!socket.waitForConnected(kSendTimeoutMs)) return false;
    socket.write(message);
    if (!socket.waitForBytesWritten(kSendTimeoutMs)) return false;
    socket.disconnectFromServer();
    return socket.state() == QLocalSocket::UnconnectedState || socket.waitForDisconnected(kSendTimeoutMs);
}

} // namespace talix
