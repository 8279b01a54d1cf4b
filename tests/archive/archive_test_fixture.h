#pragma once
// One suite over both engines: each case gets an empty archive, a SQLite file in
// a temporary folder or a fresh database on the test's own PostgreSQL server
// (started once for the executable). Without the server's programs the
// PostgreSQL cases fail with the reason.
#include "support/postgres_server.h"
#include "archive/archive.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace talix::test {

// The server the PostgreSQL cases share, and why it is not running when it is not.
struct SharedPostgres {
    PostgresServer server;
    QString failure;
};
SharedPostgres& sharedPostgres();

class ArchiveTest : public ::testing::TestWithParam<ArchiveEngine> {
protected:
    void SetUp() override;
    // Another Archive object on the same database, as a second program would have.
    std::unique_ptr<Archive> openAgain() const;
    // The location as archive_filer takes it.
    QString locationArgument() const;

    QTemporaryDir folder;
    ArchiveLocation location;
    std::unique_ptr<Archive> archive;
};

inline std::string engineName(const ::testing::TestParamInfo<ArchiveEngine>& info) {
    return info.param == ArchiveEngine::Sqlite ? "Sqlite" : "Postgres";
}

} // namespace talix::test
