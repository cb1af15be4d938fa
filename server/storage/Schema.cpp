#include "server/storage/Schema.h"

#include <iterator>
#include <string>

#include "server/storage/Database.h"

namespace {

// Every user's newest version number, so that versions stay in order even when several
// server processes save for the same user.
constexpr const char* kTables[] = {
    R"(CREATE TABLE IF NOT EXISTS users (
         user_id TEXT PRIMARY KEY,
         last_version BIGINT NOT NULL))",
    // A ring of kept versions per player: version n lives in slot n modulo the number
    // kept, so a save overwrites the oldest version in place instead of adding a row and
    // deleting another.
    R"(CREATE TABLE IF NOT EXISTS backups (
         user_id TEXT NOT NULL,
         slot BIGINT NOT NULL,
         version BIGINT NOT NULL,
         saved_at BIGINT NOT NULL,
         data TEXT NOT NULL,
         PRIMARY KEY (user_id, slot)))",
    // Settings the database was written under, such as the number of versions kept.
    R"(CREATE TABLE IF NOT EXISTS server_settings (
         name TEXT PRIMARY KEY,
         value BIGINT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS coupons (
         code TEXT PRIMARY KEY,
         reward TEXT NOT NULL,
         max_uses BIGINT NOT NULL,
         used_count BIGINT NOT NULL,
         expires_at BIGINT,
         created_at BIGINT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS coupon_uses (
         code TEXT NOT NULL,
         user_id TEXT NOT NULL,
         used_at BIGINT NOT NULL,
         PRIMARY KEY (code, user_id)))",
    R"(CREATE TABLE IF NOT EXISTS push_ids (
         push_id TEXT PRIMARY KEY,
         region TEXT NOT NULL,
         platform TEXT NOT NULL,
         updated_at BIGINT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS promo_games (
         package TEXT PRIMARY KEY,
         name TEXT NOT NULL,
         icon_url TEXT NOT NULL,
         featured BIGINT NOT NULL,
         position BIGINT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS promo_rewards (
         my_package TEXT NOT NULL,
         user_id TEXT NOT NULL,
         package TEXT NOT NULL,
         rewarded_at BIGINT NOT NULL,
         PRIMARY KEY (my_package, user_id, package)))",
    // The operators' console: who may sign in, and the sign-ins that are live.
    R"(CREATE TABLE IF NOT EXISTS operators (
         name TEXT PRIMARY KEY,
         password_hash TEXT NOT NULL,
         created_at BIGINT NOT NULL))",
    R"(CREATE TABLE IF NOT EXISTS console_sessions (
         token_digest TEXT PRIMARY KEY,
         operator TEXT NOT NULL,
         csrf TEXT NOT NULL,
         expires_at BIGINT NOT NULL))",
};

// The audit log's entries are numbered by the database, which the two spell differently.
constexpr const char* kSqliteAuditLog = R"(CREATE TABLE IF NOT EXISTS audit_log (
    entry INTEGER PRIMARY KEY,
    at BIGINT NOT NULL,
    operator TEXT NOT NULL,
    action TEXT NOT NULL,
    detail TEXT NOT NULL))";
constexpr const char* kPostgresAuditLog = R"(CREATE TABLE IF NOT EXISTS audit_log (
    entry BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    at BIGINT NOT NULL,
    operator TEXT NOT NULL,
    action TEXT NOT NULL,
    detail TEXT NOT NULL))";

// Server processes starting together on one PostgreSQL database would otherwise race
// each other creating the same tables.
constexpr const char* kPostgresSchemaLock = "SELECT pg_advisory_xact_lock(5717834)";

// Changes to the tables above, in order: a database records in server_settings how many
// it has, and a server starting on it applies the rest. Never edit or reorder one that
// has shipped; add another at the end.
constexpr const char* kSchemaVersionSetting = "schema_version";
constexpr const char* kMigrations[] = {
    // The request that redeemed a coupon, or claimed an install reward, so that the same
    // request sent again after its answer was lost gets the same answer.
    "ALTER TABLE coupon_uses ADD COLUMN request_id TEXT",
    "ALTER TABLE promo_rewards ADD COLUMN request_id TEXT",
};

void migrate(SqlConnection& connection) {
  const auto stored = connection.exec("SELECT value FROM server_settings WHERE name = $1", {kSchemaVersionSetting});
  const std::size_t applied = stored.rows.empty() || !stored.rows[0][0] ? 0 : std::stoull(*stored.rows[0][0]);
  const std::size_t all = std::size(kMigrations);
  if (applied >= all) return;
  for (std::size_t next = applied; next < all; ++next) connection.exec(kMigrations[next]);
  connection.exec(
      "INSERT INTO server_settings (name, value) VALUES ($1, $2) "
      "ON CONFLICT (name) DO UPDATE SET value = excluded.value",
      {kSchemaVersionSetting, static_cast<std::int64_t>(all)});
}

}  // namespace

void Schema::ensure(Database& database) {
  Database::Transaction transaction(database);
  if (database.kind() == Database::Kind::Postgres) {
    transaction.connection().exec(kPostgresSchemaLock);
  }
  for (const char* table : kTables) transaction.connection().exec(table);
  transaction.connection().exec(database.kind() == Database::Kind::Postgres ? kPostgresAuditLog
                                                                            : kSqliteAuditLog);
  migrate(transaction.connection());
  transaction.commit();
}
