#pragma once
// A PostgreSQL 15 server of the test's own: a fresh cluster in a temporary folder
// (initdb), trust authentication, listening on a free port of 127.0.0.1 only, its
// socket in the same folder, stopped and removed with this object. Run as the
// postgres user (through runuser) when the test runs as root.
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace talix::test {

class PostgresServer {
public:
    // The server's programs; TALIX_POSTGRES_BIN names another folder.
    static QString binFolder();

    PostgresServer() = default;
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    // Starts the server; false with the reason (missing programs, a failed initdb or start).
    bool start(QString* reason);
    void stop();
    bool running() const { return m_running; }

    int port() const { return m_port; }
    // postgresql://postgres@127.0.0.1:port/database
    QString url(const QString& database) const;
    // Creates an empty database; false with the reason.
    bool createDatabase(const QString& name, QString* reason) const;

private:
    bool run(const QString& program, const QStringList& arguments, QString* reason) const;

    std::unique_ptr<QTemporaryDir> m_folder;
    int m_port = 0;
    bool m_running = false;
};

} // namespace talix::test
