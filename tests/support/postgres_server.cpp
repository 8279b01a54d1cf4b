/*
 * Starts a private PostgreSQL cluster for a test and removes it again. start checks that initdb
 * exists and makes a temporary folder, handed to the postgres user when running as root. It then
 * runs initdb into its data subfolder, picks a free local port and starts the server with pg_ctl.
 * Every program goes through run, which wraps the program in runuser when the process is root.
 * start must succeed before url or createDatabase, since it sets m_port. stop, also called by the
 * destructor, stops the server at once and deletes the folder with everything in it.
 */
#include "postgres_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTcpServer>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace talix::test {

namespace {

// Two minutes per program run; both initdb and pg_ctl with -w must finish within it.
constexpr int kProgramTimeoutMs = 120000;

// Listening on port 0 makes the system pick an unused port; the probe closes when it goes out of
// scope, so the port is released again before the server binds it. Returns 0 if listening fails.
int freeLocalPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
    return probe.serverPort();
}

} // namespace

// An unset variable and an empty one both fall back to the fixed folder.
QString PostgresServer::binFolder() {
    const QByteArray given = qgetenv("TALIX_POSTGRES_BIN");
    return given.isEmpty() ? QStringLiteral("/usr/lib/postgresql/15/bin") : QString::fromLocal8Bit(given);
}

PostgresServer::~PostgresServer() {
    stop();
}

// Merged channels put stderr into readAll, so the reason carries the program's whole output. A
// timeout, a crash and a nonzero exit code all count as failure. reason must point to a string.
bool PostgresServer::run(const QString& program, const QStringList& arguments, QString* reason) const {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString path = binFolder() + QLatin1Char('/') + program;
    // PostgreSQL's programs refuse to run as root, so as root each one runs as the postgres user.
    if (geteuid() == 0)
        process.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"),
                                                             QStringLiteral("--"), path} + arguments);
    else
        process.start(path, arguments);
    if (!process.waitForFinished(kProgramTimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *reason = QStringLiteral("%1 failed: %2 %3").arg(program, process.errorString(),
                                                          QString::fromLocal8Bit(process.readAll()));
        return false;
    }
    return true;
}

bool PostgresServer::start(QString* reason) {
    if (!QFileInfo(binFolder() + QStringLiteral("/initdb")).isExecutable()) {
        *reason = QStringLiteral("PostgreSQL 15 is not installed (no %1/initdb): run scripts/install-deps --test")
                      .arg(binFolder());
        return false;
    }
    // QTemporaryDir replaces the XXXXXX with a unique name and deletes the folder when m_folder is
    // reset or destroyed.
    m_folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/talix-pg-XXXXXX"));
    if (!m_folder->isValid()) {
        *reason = QStringLiteral("no temporary folder for the server");
        return false;
    }
    // Only the top folder changes owner; initdb then creates data inside it as postgres.
    if (geteuid() == 0) {
        const passwd* user = getpwnam("postgres");
        if (user == nullptr || chown(QFile::encodeName(m_folder->path()).constData(), user->pw_uid, user->pw_gid) != 0) {
            *reason = QStringLiteral("no postgres user to run the server as");
            return false;
        }
    }
    const QString data = m_folder->path() + QStringLiteral("/data");
    // Superuser postgres with trust authentication needs no password. UTF8 with the C locale keeps
    // encoding and sort order the same on every machine, and --no-sync skips flushing to disk.
    if (!run(QStringLiteral("initdb"),
             {QStringLiteral("-D"), data, QStringLiteral("-U"), QStringLiteral("postgres"), QStringLiteral("--auth=trust"),
              QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C"), QStringLiteral("--no-sync")},
             reason))
        return false;
    m_port = freeLocalPort();
    const QString options = QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off")
                                .arg(m_port)
                                .arg(m_folder->path());
    // -w makes pg_ctl return only once the server accepts connections. The log goes inside the
    // folder and is deleted with it.
    if (!run(QStringLiteral("pg_ctl"),
             {QStringLiteral("-D"), data, QStringLiteral("-l"), m_folder->path() + QStringLiteral("/server.log"),
              QStringLiteral("-o"), options, QStringLiteral("-w"), QStringLiteral("start")},
             reason))
        return false;
    // Set only after a successful start; after any failure stop does nothing and the folder stays
    // until destruction.
    m_running = true;
    return true;
}

// m_running makes repeated calls harmless. Immediate mode skips the shutdown checkpoint, and a
// failure's reason is dropped.
void PostgresServer::stop() {
    if (!m_running) return;
    QString reason;
    run(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), m_folder->path() + QStringLiteral("/data"), QStringLiteral("-m"),
                                   QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")},
        &reason);
    m_running = false;
    m_folder.reset();
}

QString PostgresServer::url(const QString& database) const {
    return QStringLiteral("postgresql://postgres@127.0.0.1:%1/%2").arg(m_port).arg(database);
}

bool PostgresServer::createDatabase(const QString& name, QString* reason) const {
    const QString connection = QStringLiteral("talix-test-postgres-admin");
    bool created = false;
    {
        // db lives in the inner block so no handle remains when removeDatabase runs below, which
        // Qt requires.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(m_port);
        db.setUserName(QStringLiteral("postgres"));
        // CREATE DATABASE runs from the built-in postgres database, which initdb always creates.
        db.setDatabaseName(QStringLiteral("postgres"));
        if (!db.open()) {
            *reason = db.lastError().text();
        } else {
            QSqlQuery query(db);
            // The name is the test's own, never outside text: identifiers cannot be bound.
            created = query.exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(name));
            if (!created) *reason = query.lastError().text();
        }
        db.close();
    }
    // Removing the named connection lets the next call add it again under the same name.
    QSqlDatabase::removeDatabase(connection);
    return created;
}

} // namespace talix::test
