#pragma once
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// A statement parameter: NULL, a whole number or a text.
using SqlValue = std::variant<std::monostate, std::int64_t, std::string>;
// One result row; a NULL column is none.
using SqlRow = std::vector<std::optional<std::string>>;

struct SqlResult {
  std::vector<SqlRow> rows;
  std::int64_t affected = 0;
};

// Any failure of the database: the request that met it is answered with a server error.
class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One connection to the database. Statements are written once for both databases, with
// "$1", "$2" … placeholders, and are always run as prepared statements with bound
// parameters (prepared on first use and kept for the connection's life). A connection is
// used by one thread at a time.
class SqlConnection {
 public:
  virtual ~SqlConnection() = default;
  virtual SqlResult exec(std::string_view sql, const std::vector<SqlValue>& params) = 0;
  // A write transaction; statements run outside one commit on their own.
  virtual void begin() = 0;
  virtual void commit() = 0;
  virtual void rollback() = 0;
  // False once the connection is lost; the pool then drops it.
  virtual bool usable() const = 0;

  SqlResult exec(std::string_view sql) { return exec(sql, {}); }
};
