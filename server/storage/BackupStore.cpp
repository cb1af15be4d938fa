/*
 * Keeps each player's saves as a ring of numbered versions: a version lives in slot version %
 * keep, so a new one replaces the one keep versions older. write takes numbers from the counter in
 * users and fills the slots, and restore goes through it too. fitToKept must have run for the
 * current keep before any write, or old rows sit in slots the formula does not expect. write works
 * inside the caller's transaction, while the reading methods lease a connection themselves.
 */
#include "server/storage/BackupStore.h"

#include <unordered_map>

#include <fmt/format.h>

#include "server/storage/Clock.h"

// At least 1, because keep_ is the divisor in the slot calculations.
BackupStore::BackupStore(Database& database, std::int64_t keep)
    : database_(database), keep_(std::max<std::int64_t>(1, keep)) {}

namespace {

// Rows per statement: big enough to spare round trips, small enough that only a few
// statement texts are ever prepared.
constexpr std::size_t kRowsPerStatement = 64;

// "($1, $2), ($3, $4)" for `rows` rows of `columns` parameters.
std::string valueRows(std::size_t rows, std::size_t columns) {
  std::string text;
  for (std::size_t r = 0; r < rows; ++r) {
    text += r == 0 ? "(" : ", (";
    for (std::size_t c = 0; c < columns; ++c) {
      text += fmt::format("{}${}", c == 0 ? "" : ", ", r * columns + c + 1);
    }
    text += ")";
  }
  return text;
}

// One run of neighbouring saves by the same player. userId points into the caller's saves, so it
// holds only during write.
struct PlayerSaves {
  const std::string* userId;
  std::int64_t count;
  std::int64_t lastVersion = 0;
};

}  // namespace

std::vector<std::int64_t> BackupStore::write(SqlConnection& connection,
                                             const std::vector<Save>& saves,
                                             std::int64_t now) const {
  std::vector<PlayerSaves> players;
  for (const auto& save : saves) {
    // A player split into two runs could appear twice in one upsert, which PostgreSQL refuses;
    // hence the rule that one player's saves are adjacent.
    if (players.empty() || *players.back().userId != save.userId) {
      players.push_back({&save.userId, 0});
    }
    ++players.back().count;
  }

  // Each player's counter moves on by their number of saves. The users rows stay locked
  // until commit, which keeps concurrent writers of one player in order on PostgreSQL.
  std::unordered_map<std::string, std::int64_t> lastVersions;
  for (std::size_t first = 0; first < players.size(); first += kRowsPerStatement) {
    const std::size_t rows = std::min(kRowsPerStatement, players.size() - first);
    std::vector<SqlValue> params;
    for (std::size_t i = first; i < first + rows; ++i) {
      params.emplace_back(*players[i].userId);
      params.emplace_back(players[i].count);
    }
    // A new player's row starts at the count itself and an existing one grows by it: 7 plus 5
    // saves returns 12. Rows are matched by user_id below because RETURNING promises no order.
    const auto counted = connection.exec(
        "INSERT INTO users (user_id, last_version) VALUES " + valueRows(rows, 2) +
            " ON CONFLICT (user_id) DO UPDATE SET last_version = users.last_version + "
            "excluded.last_version RETURNING user_id, last_version",
        params);
    for (const auto& row : counted.rows) {
      if (!row[0] || !row[1]) throw StorageError("no version number");
      lastVersions[*row[0]] = std::stoll(*row[1]);
    }
  }

  std::vector<std::int64_t> versions;
  versions.reserve(saves.size());
  for (auto& player : players) {
    const auto found = lastVersions.find(*player.userId);
    if (found == lastVersions.end()) throw StorageError("no version number");
    player.lastVersion = found->second;
    // The counter holds the last number of the run, so 12 with 5 saves gives 8, 9, 10, 11, 12, in
    // step with the order of saves.
    for (std::int64_t k = player.count - 1; k >= 0; --k) versions.push_back(player.lastVersion - k);
  }

  // Of one player's saves in this lot only the newest `keep` can survive it; writing
  // the others would only have them overwritten in the same statement.
  std::vector<std::size_t> written;
  std::size_t at = 0;
  for (const auto& player : players) {
    // With keep 3 and 5 saves the first 2 are skipped. They still use up numbers, and those are
    // returned to the caller.
    const auto skipped = static_cast<std::size_t>(std::max<std::int64_t>(0, player.count - keep_));
    for (std::size_t k = skipped; k < static_cast<std::size_t>(player.count); ++k) written.push_back(at + k);
    at += static_cast<std::size_t>(player.count);
  }
  for (std::size_t first = 0; first < written.size(); first += kRowsPerStatement) {
    const std::size_t rows = std::min(kRowsPerStatement, written.size() - first);
    std::vector<SqlValue> params;
    for (std::size_t r = first; r < first + rows; ++r) {
      const std::size_t i = written[r];
      params.emplace_back(saves[i].userId);
      // With keep 3, versions 10, 11 and 12 go to slots 1, 2 and 0, so one player's rows in a lot
      // never collide.
      params.emplace_back(versions[i] % keep_);
      params.emplace_back(versions[i]);
      params.emplace_back(now);
      params.emplace_back(saves[i].data);
    }
    connection.exec("INSERT INTO backups (user_id, slot, version, saved_at, data) VALUES " +
                        valueRows(rows, 5) +
                        " ON CONFLICT (user_id, slot) DO UPDATE SET version = excluded.version, "
                        "saved_at = excluded.saved_at, data = excluded.data",
                    params);
  }
  return versions;
}

namespace {

constexpr const char* kKeptSetting = "keep_backups";

}  // namespace

std::optional<std::int64_t> BackupStore::keptIn(Database& database) {
  auto connection = database.lease();
  const auto stored =
      connection->exec("SELECT value FROM server_settings WHERE name = $1", {kKeptSetting});
  if (stored.rows.empty() || !stored.rows[0][0]) return std::nullopt;
  return std::stoll(*stored.rows[0][0]);
}

void BackupStore::fitToKept() const {
  // A missing number compares unequal too, so a new database goes through the steps once and gets
  // its number recorded.
  if (keptIn(database_) == keep_) return;
  Database::Transaction transaction(database_);
  SqlConnection& connection = transaction.connection();
  connection.exec(
      "DELETE FROM backups WHERE version <= "
      "(SELECT last_version FROM users WHERE users.user_id = backups.user_id) - $1",
      {keep_});
  // Through negative slots, so that no two rows ever share a slot on the way.
  connection.exec("UPDATE backups SET slot = -1 - (version % $1)", {keep_});
  // The second half of the move: with keep 3, version 11 was put at -3 and now lands on slot 2.
  connection.exec("UPDATE backups SET slot = -1 - slot");
  // Recorded in the same transaction as the moves, so a failure leaves the old number and the next
  // start tries again.
  connection.exec(
      "INSERT INTO server_settings (name, value) VALUES ($1, $2) "
      "ON CONFLICT (name) DO UPDATE SET value = excluded.value",
      {kKeptSetting, keep_});
  transaction.commit();
}

std::optional<std::string> BackupStore::loadLatest(const std::string& userId) const {
  auto connection = database_.lease();
  const auto result = connection->exec(
      "SELECT data FROM backups WHERE user_id = $1 AND version = "
      "(SELECT MAX(version) FROM backups WHERE user_id = $1)",
      {userId});
  if (result.rows.empty()) return std::nullopt;
  return result.rows[0][0];
}

std::vector<BackupStore::Version> BackupStore::list(const std::string& userId) const {
  auto connection = database_.lease();
  const auto result = connection->exec(
      "SELECT version, saved_at, data FROM backups WHERE user_id = $1 "
      "ORDER BY version DESC",
      {userId});
  std::vector<Version> versions;
  for (const auto& row : result.rows) {
    std::string data = row[2].value_or("");
    // Taken before data is moved away; it counts bytes, not letters.
    const std::size_t characters = data.size();
    versions.push_back({std::stoll(row[0].value_or("0")), std::stoll(row[1].value_or("0")), characters,
                        std::move(data)});
  }
  return versions;
}

std::optional<std::int64_t> BackupStore::restore(const std::string& userId,
                                                 std::int64_t version) const {
  Database::Transaction transaction(database_);
  const auto old = transaction.connection().exec(
      "SELECT data FROM backups WHERE user_id = $1 AND version = $2", {userId, version});
  if (old.rows.empty() || !old.rows[0][0]) return std::nullopt;
  const std::string data = *old.rows[0][0];
  // With keep 3, restoring 10 while 12 is the newest makes version 13, which overwrites slot 1
  // where 10 was. data is a local copy that outlives the call, because Save holds only references.
  const auto restored = write(transaction.connection(), {{userId, data}}, unixNow());
  transaction.commit();
  return restored.front();
}
