/*
 * Opens the server's database and lends out its connections. A lease takes an idle connection or
 * opens another within the limit, and its destructor hands the connection back, where a broken one
 * also empties the idle list. A transaction is a lease plus, on SQLite, the write gate's turn,
 * held until it ends. One mutex guards the idle list and the open count, which covers idle, lent
 * and still connecting ones alike.
 */
#include "server/storage/Database.h"

#include <filesystem>
#include <regex>

#include <fmt/format.h>

#include "server/storage/PostgresConnection.h"
#include "server/storage/Schema.h"
#include "server/storage/SqliteConnection.h"

namespace {

constexpr std::string_view kSqlitePrefix = "sqlite:";

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::unique_ptr<Database> Database::open(const std::string& url, std::size_t maxConnections) {
  std::unique_ptr<Database> database;
  if (startsWith(url, kSqlitePrefix)) {
    const std::filesystem::path path(url.substr(kSqlitePrefix.size()));
    if (path.empty()) throw StorageError("sqlite: needs a file path");
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
      throw StorageError(fmt::format("cannot create {}: {}", path.parent_path().string(), error.message()));
    }
    // The path is captured by value because the pool calls this for each new connection, also
    // after open() has returned.
    database = std::make_unique<Database>(
        Kind::Sqlite, [path] { return std::make_unique<SqliteConnection>(path.string()); },
        maxConnections);
  } else if (startsWith(url, "postgresql://") || startsWith(url, "postgres://")) {
    database = std::make_unique<Database>(
        Kind::Postgres, [url] { return std::make_unique<PostgresConnection>(url); },
        maxConnections);
  } else {
    throw StorageError(fmt::format("unknown database {}: use sqlite:PATH or postgresql://…", describe(url)));
  }
  Schema::ensure(*database);
  // Only once the file is in WAL mode: switching modes needs the file to itself.
  if (database->kind_ == Kind::Sqlite) {
    database->checkpointer_ =
        std::make_unique<WalCheckpointer>(url.substr(kSqlitePrefix.size()), database->writeGate_);
  }
  return database;
}

std::string Database::describe(const std::string& url) {
  static const std::regex password(R"(^([a-z]+://[^:/@]*):[^@]*@)");
  std::string shown = std::regex_replace(url, password, "$1:***@");
  static const std::regex passwordOption(R"(([?&]password=)[^&]*)");
  return std::regex_replace(shown, passwordOption, "$1***");
}

std::optional<WalCheckpointer::Health> Database::logHealth() const {
  if (!checkpointer_) return std::nullopt;
  return checkpointer_->health();
}

// The limit is raised to at least 1: with 0, lease() would wait forever.
Database::Database(Kind kind, std::function<std::unique_ptr<SqlConnection>()> connect,
                   std::size_t maxConnections)
    : kind_(kind), connect_(std::move(connect)), maxConnections_(std::max<std::size_t>(1, maxConnections)) {}

Database::Lease Database::lease() {
  std::unique_lock lock(mutex_);
  available_.wait(lock, [&] { return !idle_.empty() || open_ < maxConnections_; });
  if (!idle_.empty()) {
    auto connection = std::move(idle_.back());
    idle_.pop_back();
    return Lease(*this, std::move(connection));
  }
  // Counted before the lock is let go, so other threads cannot pass the limit while this one
  // connects, and a slow connect holds up nobody else's lease or return.
  ++open_;
  lock.unlock();
  try {
    return Lease(*this, connect_());
  } catch (...) {
    lock.lock();
    // Without giving the slot back, failed connects would use up the limit until every lease waits
    // forever.
    --open_;
    available_.notify_one();
    throw;
  }
}

void Database::giveBack(std::unique_ptr<SqlConnection> connection) {
  std::lock_guard lock(mutex_);
  if (connection->usable()) {
    idle_.push_back(std::move(connection));
    available_.notify_one();
    return;
  }
  // A connection is mostly lost with its server: the idle ones most likely went the same
  // way (a PostgreSQL primary that died or stepped down), so they are dropped now rather
  // than each failing a request of its own; the next ones find the new primary.
  open_ -= 1 + idle_.size();
  idle_.clear();
  // Several slots may have come free, so all waiters wake: with 5 open, 3 of them idle, and this
  // one broken, open_ falls to 1.
  available_.notify_all();
}

bool Database::writable() {
  try {
    auto connection = lease();
    const char* question = kind_ == Kind::Postgres ? "SELECT NOT pg_is_in_recovery()" : "SELECT 1";
    const auto answer = connection->exec(question);
    // PostgreSQL gives true as the text "t"; SQLite's SELECT 1 gives "1".
    return !answer.rows.empty() && answer.rows[0][0] && (*answer.rows[0][0] == "t" || *answer.rows[0][0] == "1");
  } catch (const StorageError&) {
    return false;
  }
}

Database::Lease::Lease(Database& owner, std::unique_ptr<SqlConnection> connection)
    : owner_(&owner), connection_(std::move(connection)) {}

Database::Lease::~Lease() {
  // A moved-from lease holds null, so each connection goes back once.
  if (connection_) owner_->giveBack(std::move(connection_));
}

Database::Transaction::Transaction(Database& database) : lease_(database.lease()) {
  // Taken after the lease, so a waiting writer already occupies a connection. If begin() throws,
  // the members' own destructors free the turn and the connection.
  if (database.kind_ == Kind::Sqlite) turn_.emplace(database.writeGate_);
  lease_->begin();
}

Database::Transaction::~Transaction() {
  if (!open_) return;
  try {
    lease_->rollback();
  } catch (const StorageError&) {
    // The connection is broken or the transaction already gone; either way nothing of it
    // was committed.
  }
}

void Database::Transaction::commit() {
  lease_->commit();
  // Not reached when the commit throws, so the destructor then still tries a rollback.
  open_ = false;
  turn_.reset();
}
