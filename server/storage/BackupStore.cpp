#include "storage/BackupStore.h"

#include "storage/Clock.h"

BackupStore::BackupStore(Database& database, std::int64_t keep)
    : database_(database), keep_(std::max<std::int64_t>(1, keep)) {}

std::int64_t BackupStore::write(SqlConnection& connection, const std::string& userId,
                                const std::string& data, std::int64_t now) const {
  // The users row is locked until commit, which keeps concurrent writers of one player
  // in order on PostgreSQL.
  const auto next = connection.exec(
      "INSERT INTO users (user_id, last_version) VALUES ($1, 1) "
      "ON CONFLICT (user_id) DO UPDATE SET last_version = users.last_version + 1 "
      "RETURNING last_version",
      {userId});
  if (next.rows.size() != 1 || !next.rows[0][0]) throw StorageError("no version number");
  const std::int64_t version = std::stoll(*next.rows[0][0]);
  connection.exec(
      "INSERT INTO backups (user_id, version, saved_at, data) VALUES ($1, $2, $3, $4)",
      {userId, version, now, data});
  if (version > keep_) {
    connection.exec("DELETE FROM backups WHERE user_id = $1 AND version <= $2",
                    {userId, version - keep_});
  }
  return version;
}

std::optional<std::string> BackupStore::loadLatest(const std::string& userId) const {
  auto connection = database_.lease();
  const auto result = connection->exec(
      "SELECT data FROM backups WHERE user_id = $1 ORDER BY version DESC LIMIT 1", {userId});
  if (result.rows.empty()) return std::nullopt;
  return result.rows[0][0];
}

std::vector<BackupStore::Version> BackupStore::list(const std::string& userId) const {
  auto connection = database_.lease();
  const auto result = connection->exec(
      "SELECT version, saved_at, LENGTH(data) FROM backups WHERE user_id = $1 "
      "ORDER BY version DESC",
      {userId});
  std::vector<Version> versions;
  for (const auto& row : result.rows) {
    versions.push_back({std::stoll(row[0].value_or("0")), std::stoll(row[1].value_or("0")),
                        static_cast<std::size_t>(std::stoull(row[2].value_or("0")))});
  }
  return versions;
}

std::optional<std::int64_t> BackupStore::restore(const std::string& userId,
                                                 std::int64_t version) const {
  Database::Transaction transaction(database_);
  const auto old = transaction.connection().exec(
      "SELECT data FROM backups WHERE user_id = $1 AND version = $2", {userId, version});
  if (old.rows.empty() || !old.rows[0][0]) return std::nullopt;
  const std::int64_t restored = write(transaction.connection(), userId, *old.rows[0][0], unixNow());
  transaction.commit();
  return restored;
}
