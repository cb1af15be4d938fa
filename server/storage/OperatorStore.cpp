/*
 * Keeps the operators' accounts through connections borrowed from the database for each call.
 * Adding, listing and looking up a hash each run one statement on a lease, while removal needs a
 * transaction because it touches two tables.
 */
#include "server/storage/OperatorStore.h"

// An insert that meets an existing name changes nothing and reports 0 affected rows, so the stored
// hash stays as it was.
bool OperatorStore::add(const std::string& name, const std::string& passwordHash,
                        std::int64_t now) const {
  auto connection = database_.lease();
  const auto result = connection->exec(
      "INSERT INTO operators (name, password_hash, created_at) VALUES ($1, $2, $3) "
      "ON CONFLICT (name) DO NOTHING",
      {name, passwordHash, now});
  return result.affected == 1;
}

bool OperatorStore::remove(const std::string& name) const {
  // Sessions and account go together: if either delete throws, the uncommitted transaction is
  // rolled back and both remain.
  Database::Transaction transaction(database_);
  SqlConnection& connection = transaction.connection();
  connection.exec("DELETE FROM console_sessions WHERE operator = $1", {name});
  const auto removed = connection.exec("DELETE FROM operators WHERE name = $1", {name});
  transaction.commit();
  return removed.affected == 1;
}

std::vector<OperatorStore::Operator> OperatorStore::list() const {
  auto connection = database_.lease();
  const auto result = connection->exec("SELECT name, created_at FROM operators ORDER BY name");
  std::vector<Operator> operators;
  for (const auto& row : result.rows) {
    operators.push_back({row[0].value_or(""), std::stoll(row[1].value_or("0"))});
  }
  return operators;
}

std::optional<std::string> OperatorStore::passwordHash(const std::string& name) const {
  auto connection = database_.lease();
  const auto result = connection->exec("SELECT password_hash FROM operators WHERE name = $1", {name});
  if (result.rows.empty()) return std::nullopt;
  return result.rows[0][0];
}
