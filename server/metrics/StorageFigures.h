#pragma once
#include <cstdint>
#include <optional>

class Database;

// What the database shows of its own load: SQLite's write-ahead log, or PostgreSQL's
// connections; the other database's figures are none.
struct StorageFigures {
  std::optional<std::uintmax_t> sqliteLogBytes;
  // Unix seconds of the last checkpoint pass; 0 while there was none.
  std::optional<std::int64_t> sqliteLastCheckpoint;
  // Connections open to this database, from any client.
  std::optional<std::int64_t> postgresConnections;
};

// Never throws: a figure the database cannot give just now is left out.
StorageFigures readStorageFigures(Database& database);
