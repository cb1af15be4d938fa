#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "server/storage/SqlConnection.h"

struct sqlite3;
struct sqlite3_stmt;

// A connection to the one SQLite file, in WAL mode with full syncs so that a committed
// save survives a crash or power cut.
class SqliteConnection : public SqlConnection {
 public:
  explicit SqliteConnection(const std::string& path);
  ~SqliteConnection() override;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  using SqlConnection::exec;
  SqlResult exec(std::string_view sql, const std::vector<SqlValue>& params) override;
  void begin() override;
  void commit() override;
  void rollback() override;
  bool usable() const override { return db_ != nullptr; }

 private:
  sqlite3_stmt* prepared(std::string_view sql);
  void bind(sqlite3_stmt* statement, const std::vector<SqlValue>& params);
  [[noreturn]] void fail(std::string_view what);
  void close();

  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, sqlite3_stmt*> statements_;
};
