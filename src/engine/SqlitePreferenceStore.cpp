/*
 * Keeps text and integer preferences in a SQLite table, with one open store for each thread.
 * Opening replaces the thread's store and leaves none on failure, so store() can return null.
 * Reads share one prepared SELECT and writes share one prepared upsert, which commit() runs inside
 * a transaction. Both statements are reset after use, so no cursor stays open between calls.
 */
#include <sqlite3.h>

#include <cstdlib>
#include <memory>
#include <system_error>

#include <spdlog/spdlog.h>

#include "platform/PreferenceStore.h"

namespace {

constexpr const char* kStoreFileName = "preferences.db";

// The preference store over one SQLite file: each key one row, the value's SQLite type
// telling text from integer. Several entries go in one transaction, so a crash in the
// middle of a save leaves either all old or all new values.
class SqlitePreferenceStore final : public PreferenceStore {
 public:
  static std::unique_ptr<SqlitePreferenceStore> open(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
      // SQLite usually hands back a handle even when opening fails, so the message can be read
      // from it and it must still be closed. It is null only when memory ran out, and closing null
      // does nothing.
      spdlog::error("ERROR : preference store {}: {}", path, db ? sqlite3_errmsg(db) : "no memory");
      sqlite3_close(db);
      return nullptr;
    }
    // From here the store owns the handle, so a failed prepare() closes it through the destructor.
    // The error text is read before that happens.
    auto store = std::unique_ptr<SqlitePreferenceStore>(new SqlitePreferenceStore(db));
    if (!store->prepare()) {
      spdlog::error("ERROR : preference store {}: {}", path, sqlite3_errmsg(db));
      return nullptr;
    }
    return store;
  }

  // The statements go first, as sqlite3_close refuses a connection that still has some. Finalizing
  // null does nothing, which covers a store whose prepare() stopped halfway.
  ~SqlitePreferenceStore() override {
    sqlite3_finalize(mp_Select);
    sqlite3_finalize(mp_Upsert);
    sqlite3_close(mp_Db);
  }

  bool hasKey(const std::string& key) const override { return columnType(key) != SQLITE_NULL; }

  // Types are not converted: a key saved as the integer 5 gives no string here, just as getInt
  // gives nothing for the text "5".
  std::optional<std::string> getString(const std::string& key) const override {
    if (!select(key) || sqlite3_column_type(mp_Select, 0) != SQLITE_TEXT) {
      sqlite3_reset(mp_Select);
      return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mp_Select, 0));
    // Copied before the reset, which invalidates SQLite's pointer. Taking the length from the
    // column keeps any zero bytes inside the text.
    std::string value(text, static_cast<std::size_t>(sqlite3_column_bytes(mp_Select, 0)));
    sqlite3_reset(mp_Select);
    return value;
  }

  std::optional<std::int64_t> getInt(const std::string& key) const override {
    if (!select(key) || sqlite3_column_type(mp_Select, 0) != SQLITE_INTEGER) {
      sqlite3_reset(mp_Select);
      return std::nullopt;
    }
    const std::int64_t value = sqlite3_column_int64(mp_Select, 0);
    sqlite3_reset(mp_Select);
    return value;
  }

  // IMMEDIATE takes the write lock at the start, so a competing writer makes this fail before any
  // entry is written. If a key occurs twice in the list, the later entry wins.
  bool commit(const std::vector<PreferenceEntry>& entries) override {
    if (!exec("BEGIN IMMEDIATE")) {
      return false;
    }
    for (const PreferenceEntry& entry : entries) {
      if (!upsert(entry)) {
        spdlog::error("ERROR : preference write {}: {}", entry.key, sqlite3_errmsg(mp_Db));
        exec("ROLLBACK");
        return false;
      }
    }
    if (!exec("COMMIT")) {
      // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
      exec("ROLLBACK");
      return false;
    }
    return true;
  }

 private:
  explicit SqlitePreferenceStore(sqlite3* db) : mp_Db(db) {}

  // Stops at the first step that fails. The value column has no declared type on purpose of
  // storage: SQLite then keeps each value as bound, so the text "42" does not turn into an
  // integer.
  bool prepare() {
    // WAL with full sync: a committed transaction is on disk when COMMIT returns.
    // An in-memory store answers "memory" to the journal mode; that is fine.
    return exec("PRAGMA journal_mode=WAL") && exec("PRAGMA synchronous=FULL") &&
           exec("CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value)") &&
           sqlite3_prepare_v2(mp_Db, "SELECT value FROM preferences WHERE key = ?1", -1,
                              &mp_Select, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(mp_Db,
                              "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                              "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                              -1, &mp_Upsert, nullptr) == SQLITE_OK;
  }

  bool exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(mp_Db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
      spdlog::error("ERROR : preference store: {}", message ? message : "unknown");
      sqlite3_free(message);
      return false;
    }
    return true;
  }

  // Leaves the statement on the row of `key`; false (statement reset) when absent.
  bool select(const std::string& key) const {
    // SQLite rejects new bindings on a statement that has been stepped and not reset.
    sqlite3_reset(mp_Select);
    sqlite3_bind_text(mp_Select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(mp_Select) != SQLITE_ROW) {
      sqlite3_reset(mp_Select);
      return false;
    }
    return true;
  }

  int columnType(const std::string& key) const {
    if (!select(key)) {
      return SQLITE_NULL;
    }
    const int type = sqlite3_column_type(mp_Select, 0);
    sqlite3_reset(mp_Select);
    return type;
  }

  // Gives false when the step fails and leaves the rollback to commit(), which reads the error
  // message first.
  bool upsert(const PreferenceEntry& entry) {
    sqlite3_reset(mp_Upsert);
    sqlite3_bind_text(mp_Upsert, 1, entry.key.data(), static_cast<int>(entry.key.size()),
                      SQLITE_TRANSIENT);
    if (const auto* text = std::get_if<std::string>(&entry.value)) {
      sqlite3_bind_text(mp_Upsert, 2, text->data(), static_cast<int>(text->size()),
                        SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_int64(mp_Upsert, 2, std::get<std::int64_t>(entry.value));
    }
    const bool done = sqlite3_step(mp_Upsert) == SQLITE_DONE;
    sqlite3_reset(mp_Upsert);
    return done;
  }

  sqlite3* mp_Db;
  sqlite3_stmt* mp_Select = nullptr;
  sqlite3_stmt* mp_Upsert = nullptr;
};

// The store of the game on this thread: each game thread saves to its own.
std::unique_ptr<PreferenceStore>& openStore() {
  thread_local std::unique_ptr<PreferenceStore> store;
  return store;
}

}  // namespace

namespace Preferences {

bool open(const std::string& path) {
  // The old store is closed before the new one opens, so reopening the same path never has two
  // connections from this thread's store.
  openStore().reset();
  openStore() = SqlitePreferenceStore::open(path);
  return openStore() != nullptr;
}

// An existing folder is not an error. If the folder cannot be made, the previous store is closed
// too, so later writes cannot land in the old place.
bool openDataFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    spdlog::error("ERROR : data folder {}: {}", folder.string(), error.message());
    openStore().reset();
    return false;
  }
  return open((folder / kStoreFileName).string());
}

// An empty variable counts as unset. With HOME=/home/me and no XDG_DATA_HOME the folder lies under
// /home/me/.local/share; with neither, it is relative to the working directory.
std::filesystem::path defaultDataFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::filesystem::path(xdg) / "stovanel";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local" / "share" / "stovanel";
  }
  return std::filesystem::path(".") / "stovanel";
}

PreferenceStore* store() { return openStore().get(); }

// Closes the store this thread had; passing null leaves it with none.
void install(std::unique_ptr<PreferenceStore> replacement) { openStore() = std::move(replacement); }

void close() { openStore().reset(); }

}  // namespace Preferences
