#pragma once
// The archive's tables, kept at a version in schema_version: version 1 is made
// from an empty database; each later version is one step from the one before.
#include "archive/archive_result.h"

namespace talix {

class ArchiveSql;

// The version this program writes.
inline constexpr int kArchiveSchemaVersion = 1;

// The version of the database's schema: 0 for an empty database. Fails for a
// database that holds other tables but no schema_version (not an archive).
ArchiveResult<int> readSchemaVersion(ArchiveSql& sql);

// Brings the schema from its version to kArchiveSchemaVersion, each step in a
// transaction of its own. Fails, changing nothing, on a newer version than this
// program knows.
ArchiveResult<int> migrateSchema(ArchiveSql& sql);

} // namespace talix
