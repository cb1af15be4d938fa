/*
 * Asks the database for its log health and, for PostgreSQL alone, runs a query over a leased
 * connection.
 */
#include "server/metrics/StorageFigures.h"

#include <spdlog/spdlog.h>

#include "core/NumberText.h"
#include "server/storage/Database.h"

StorageFigures readStorageFigures(Database& database) {
  StorageFigures figures;
  if (const auto log = database.logHealth()) {
    figures.sqliteLogBytes = log->logBytes;
    figures.sqliteLastCheckpoint = log->lastCheckpoint;
  }
  if (database.kind() != Database::Kind::Postgres) return figures;
  // A StorageError costs just this figure: it is logged and the count stays none, so the health
  // page still loads.
  try {
    auto connection = database.lease();
    const auto result =
        connection->exec("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database()");
    // The row, its column and a non-null value are checked before the dereference.
    if (!result.rows.empty() && !result.rows[0].empty() && result.rows[0][0]) {
      figures.postgresConnections = parseNumber<std::int64_t>(*result.rows[0][0]);
    }
  } catch (const StorageError& error) {
    spdlog::warn("PostgreSQL connection count: {}", error.what());
  }
  return figures;
}
