/*
 * Stores console sign-ins by token digest and looks them up while they are live. The caller passes
 * the current time, and create and find split on the same second: a session expiring at 1000 is
 * found at 999 and gone at 1000.
 */
#include "server/storage/ConsoleSessionStore.h"

void ConsoleSessionStore::create(const std::string& tokenDigest, const Session& session,
                                 std::int64_t now) const {
  // Clearing and inserting share one transaction, so a failed insert also undoes the clearing.
  Database::Transaction transaction(database_);
  SqlConnection& connection = transaction.connection();
  connection.exec("DELETE FROM console_sessions WHERE expires_at <= $1", {now});
  connection.exec(
      "INSERT INTO console_sessions (token_digest, operator, csrf, expires_at) VALUES ($1, $2, $3, $4)",
      {tokenDigest, session.operatorName, session.csrf, session.expiresAt});
  transaction.commit();
}

std::optional<ConsoleSessionStore::Session> ConsoleSessionStore::find(const std::string& tokenDigest,
                                                                      std::int64_t now) const {
  auto connection = database_.lease();
  // Joined with the operators, so removing an operator ends their sessions at once even
  // on a server that has not seen the removal.
  const auto result = connection->exec(
      "SELECT s.operator, s.csrf, s.expires_at FROM console_sessions s "
      "JOIN operators o ON o.name = s.operator "
      "WHERE s.token_digest = $1 AND s.expires_at > $2",
      {tokenDigest, now});
  if (result.rows.empty()) return std::nullopt;
  const auto& row = result.rows[0];
  return Session{row[0].value_or(""), row[1].value_or(""), std::stoll(row[2].value_or("0"))};
}

// Ending an unknown or already ended session deletes no row and is not reported.
void ConsoleSessionStore::end(const std::string& tokenDigest) const {
  database_.lease()->exec("DELETE FROM console_sessions WHERE token_digest = $1", {tokenDigest});
}
