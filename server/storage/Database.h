#pragma once
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/storage/SqlConnection.h"
#include "server/storage/WalCheckpointer.h"
#include "server/storage/WriteGate.h"

// The server's database: a pool of connections to one SQLite file or one PostgreSQL
// database, with the schema in place. Connections are opened on demand up to a limit and
// reused; a lost one is dropped with the idle ones, and replaced.
class Database {
 public:
  enum class Kind { Sqlite, Postgres };

  // url is "sqlite:PATH" or a "postgresql://" (or "postgres://") connection URL. The
  // SQLite file and its folder are created on first start. Throws StorageError.
  static std::unique_ptr<Database> open(const std::string& url, std::size_t maxConnections);
  // The URL with any password hidden, fit for logs.
  static std::string describe(const std::string& url);

  Kind kind() const { return kind_; }
  // How SQLite's write-ahead log is kept (its size, the last checkpoint); none on PostgreSQL.
  std::optional<WalCheckpointer::Health> logHealth() const;

  // A connection borrowed from the pool for the life of this object.
  class Lease {
   public:
    Lease(Database& owner, std::unique_ptr<SqlConnection> connection);
    ~Lease();
    Lease(Lease&&) = default;
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Lease& operator=(Lease&&) = delete;
    SqlConnection& operator*() { return *connection_; }
    SqlConnection* operator->() { return connection_.get(); }

   private:
    Database* owner_;
    std::unique_ptr<SqlConnection> connection_;
  };

  // A write transaction on a borrowed connection; rolled back unless committed. On SQLite
  // it also holds this process's write turn until it ends.
  class Transaction {
   public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    SqlConnection& connection() { return *lease_; }
    void commit();

   private:
    Lease lease_;
    std::optional<WriteGate::Writer> turn_;
    bool open_ = true;
  };

  Lease lease();
  // Whether the database answers and takes writes now (on PostgreSQL: a primary answers
  // one of the pool's connections). Never throws.
  bool writable();

  Database(Kind kind, std::function<std::unique_ptr<SqlConnection>()> connect,
           std::size_t maxConnections);

 private:
  void giveBack(std::unique_ptr<SqlConnection> connection);

  Kind kind_;
  std::function<std::unique_ptr<SqlConnection>()> connect_;
  std::size_t maxConnections_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<std::unique_ptr<SqlConnection>> idle_;
  std::size_t open_ = 0;
  WriteGate writeGate_;
  std::unique_ptr<WalCheckpointer> checkpointer_;
};
