/*
 * Runs the shared SQL on one SQLite file. The constructor opens the file and sets its logging and
 * durability before any other use; exec then takes a statement from the cache, binds its values,
 * steps through the rows and resets it for the next call. Transactions are plain SQL sent through
 * the same exec, and errors surface as StorageError.
 */
#include "server/storage/SqliteConnection.h"

#include <sqlite3.h>

#include <charconv>

#include <fmt/format.h>

namespace {

constexpr int kBusyTimeoutMs = 10000;

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path) {
  // NOMUTEX turns off SQLite's own locking of the connection, which relies on one thread using it
  // at a time.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle, which carries the message and must be closed;
    // it is null only when memory ran out.
    const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw StorageError(fmt::format("cannot open {}: {}", path, message));
  }
  // A statement that finds the file locked by another connection retries for up to ten seconds
  // before it fails.
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  try {
    const auto mode = exec("PRAGMA journal_mode = WAL");
    if (mode.rows.empty() || mode.rows[0].empty() || mode.rows[0][0] != "wal") {
      throw StorageError(fmt::format("{} cannot be put in WAL mode", path));
    }
    // In WAL mode this syncs the log at each commit, so a committed write survives a power cut.
    exec("PRAGMA synchronous = FULL");
    // Pages are read through one shared mapping instead of a read call each, and the
    // statement journals of multi-row writes stay in memory instead of a new file each.
    exec("PRAGMA mmap_size = 1073741824");
    exec("PRAGMA temp_store = MEMORY");
    // The server's WalCheckpointer copies the log into the file, outside any commit.
    exec("PRAGMA wal_autocheckpoint = 0");
    // A log that grew long under a burst is cut back when it starts again.
    exec("PRAGMA journal_size_limit = 67108864");
  } catch (...) {
    // The destructor does not run when the constructor throws, so the handle and the cached
    // statements are released here.
    close();
    throw;
  }
}

SqliteConnection::~SqliteConnection() { close(); }

void SqliteConnection::close() {
  // Statements go first: sqlite3_close refuses to close a connection that still has some.
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  statements_.clear();
  sqlite3_close(db_);
  db_ = nullptr;
}

sqlite3_stmt* SqliteConnection::prepared(std::string_view sql) {
  const auto found = statements_.find(std::string(sql));
  if (found != statements_.end()) return found->second;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                         &statement, nullptr) != SQLITE_OK) {
    fail(sql);
  }
  statements_.emplace(std::string(sql), statement);
  return statement;
}

void SqliteConnection::bind(sqlite3_stmt* statement, const std::vector<SqlValue>& params) {
  // SQLite numbers "$n" parameters by first appearance; bind them by their own number.
  const int count = sqlite3_bind_parameter_count(statement);
  // For "SET featured = $2 WHERE package = $1", index 1 is named "$2" and takes params[1], while
  // index 2 is named "$1" and takes params[0]. A number used twice has one index. A parameter
  // without a name or a matching value throws.
  for (int index = 1; index <= count; ++index) {
    const char* name = sqlite3_bind_parameter_name(statement, index);
    std::size_t number = 0;
    const std::string_view digits = name ? std::string_view(name).substr(1) : std::string_view{};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (error != std::errc{} || number < 1 || number > params.size()) {
      throw StorageError(fmt::format("statement parameter {} has no value", name ? name : "?"));
    }
    const SqlValue& value = params[number - 1];
    int rc = SQLITE_OK;
    if (const auto* whole = std::get_if<std::int64_t>(&value)) {
      rc = sqlite3_bind_int64(statement, index, *whole);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      rc = sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
    } else {
      rc = sqlite3_bind_null(statement, index);
    }
    if (rc != SQLITE_OK) fail("bind");
  }
}

SqlResult SqliteConnection::exec(std::string_view sql, const std::vector<SqlValue>& params) {
  sqlite3_stmt* statement = prepared(sql);
  // The statement may carry values from an earlier call, or from one that failed while binding, so
  // it starts clean.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  bind(statement, params);
  SqlResult result;
  const int columns = sqlite3_column_count(statement);
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
    SqlRow row;
    row.reserve(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
      if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
        row.emplace_back(std::nullopt);
        continue;
      }
      // Text is fetched before its length, because fetching converts numbers to text and the byte
      // count must be that of the converted value.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
      row.emplace_back(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, c))));
    }
    result.rows.push_back(std::move(row));
  }
  if (rc != SQLITE_DONE) {
    // Copied before the reset, which may replace the connection's error message.
    const std::string message = sqlite3_errmsg(db_);
    sqlite3_reset(statement);
    throw StorageError(fmt::format("{}: {}", sql, message));
  }
  // Meaningful after an INSERT, UPDATE or DELETE; other statements leave SQLite's count from the
  // last such write.
  result.affected = sqlite3_changes64(db_);
  sqlite3_reset(statement);
  return result;
}

// Takes the write lock at the start, so waiting for another writer happens here and not halfway
// through, when a read would have to turn into a write.
void SqliteConnection::begin() { exec("BEGIN IMMEDIATE"); }

void SqliteConnection::commit() { exec("COMMIT"); }

void SqliteConnection::rollback() {
  // Some errors make SQLite roll back by itself; autocommit is then on again, and a further
  // ROLLBACK would fail.
  if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
}

void SqliteConnection::fail(std::string_view what) {
  throw StorageError(fmt::format("{}: {}", what, sqlite3_errmsg(db_)));
}
