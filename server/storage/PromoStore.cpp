/*
 * Keeps the recommended games in list order and records each install reward once per recommending
 * game, player and installed game. Single statements run on a plain lease; only adding a game
 * opens a write transaction. Rewards are rows of their own, which offers are joined with and which
 * claims try to insert, so the insert itself decides who was first.
 */
#include "server/storage/PromoStore.h"

namespace {

// Expects package, name, icon_url and featured as the first four columns, in that order; a null
// featured reads as false.
PromoStore::Game gameOf(const SqlRow& row) {
  return {row[0].value_or(""), row[1].value_or(""), row[2].value_or(""), row[3] == "1"};
}

}  // namespace

void PromoStore::addGame(const Game& game) const {
  Database::Transaction transaction(database_);
  // The new position is the highest plus one: 8 after 7, and 1 in an empty table. A package
  // already listed keeps its position, as the update leaves that column out.
  transaction.connection().exec(
      "INSERT INTO promo_games (package, name, icon_url, featured, position) "
      "SELECT $1, $2, $3, CAST($4 AS BIGINT), COALESCE(MAX(position), 0) + 1 FROM promo_games "
      // SQLite needs the WHERE to tell the upsert's ON from a join's.
      "WHERE true "
      "ON CONFLICT (package) DO UPDATE SET name = excluded.name, "
      "icon_url = excluded.icon_url, featured = excluded.featured",
      {game.package, game.name, game.iconUrl, std::int64_t{game.featured ? 1 : 0}});
  transaction.commit();
}

bool PromoStore::setFeatured(const std::string& package, bool featured) const {
  const auto result = database_.lease()->exec(
      "UPDATE promo_games SET featured = $2 WHERE package = $1",
      {package, std::int64_t{featured ? 1 : 0}});
  // Counts the row matched, so setting the flag to the value it already has still returns true.
  return result.affected == 1;
}

bool PromoStore::removeGame(const std::string& package) const {
  // The rewards players had for it stay: adding the game again must not pay them twice.
  const auto result = database_.lease()->exec("DELETE FROM promo_games WHERE package = $1", {package});
  return result.affected == 1;
}

std::vector<PromoStore::Game> PromoStore::listGames() const {
  auto connection = database_.lease();
  const auto result = connection->exec(
      "SELECT package, name, icon_url, featured FROM promo_games ORDER BY position");
  std::vector<Game> games;
  for (const auto& row : result.rows) games.push_back(gameOf(row));
  return games;
}

std::vector<PromoStore::Offer> PromoStore::offers(const std::string& myPackage,
                                                  const std::string& userId) const {
  auto connection = database_.lease();
  // The player's conditions stand in the join, not in the WHERE, so games without a reward still
  // come back, with a null fifth column.
  const auto result = connection->exec(
      "SELECT g.package, g.name, g.icon_url, g.featured, r.package FROM promo_games g "
      "LEFT JOIN promo_rewards r ON r.package = g.package AND r.my_package = $1 "
      "AND r.user_id = $2 "
      "WHERE g.package <> $1 ORDER BY g.position",
      {myPackage, userId});
  std::vector<Offer> offers;
  for (const auto& row : result.rows) offers.push_back({gameOf(row), row[4].has_value()});
  return offers;
}

PromoStore::Reward PromoStore::reward(const std::string& myPackage, const std::string& userId,
                                      const std::string& package, std::int64_t now,
                                      const std::string& requestId) const {
  auto connection = database_.lease();
  // A game claiming a reward for itself is answered like an unlisted one.
  const auto known = connection->exec(
      "SELECT 1 FROM promo_games WHERE package = $1 AND package <> $2", {package, myPackage});
  if (known.rows.empty()) return Reward::UnknownGame;
  // Of two claims arriving at once, just one inserts the row; the other affects none and goes on
  // below.
  const auto added = connection->exec(
      "INSERT INTO promo_rewards (my_package, user_id, package, rewarded_at, request_id) "
      "VALUES ($1, $2, $3, $4, $5) ON CONFLICT (my_package, user_id, package) DO NOTHING",
      {myPackage, userId, package, now, requestId.empty() ? SqlValue{} : SqlValue{requestId}});
  if (added.affected == 1) return Reward::First;
  if (requestId.empty()) return Reward::Already;
  // The stored id is that of the first claim, since a conflict changes nothing. After "a1" was
  // rewarded, "a1" again gets First and "b2" gets Already; a first claim without an id is stored
  // as null and matches no later one.
  const auto earlier = connection->exec(
      "SELECT request_id FROM promo_rewards WHERE my_package = $1 AND user_id = $2 AND package = $3",
      {myPackage, userId, package});
  return !earlier.rows.empty() && earlier.rows[0][0] == requestId ? Reward::First : Reward::Already;
}
