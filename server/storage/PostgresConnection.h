#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include <pqxx/pqxx>

#include "server/storage/SqlConnection.h"

// A connection to a PostgreSQL server, shared with other stovanel-server processes. The
// URL may name several hosts (libpq tries them in turn; "target_session_attrs=read-write"
// picks the primary). A connection that meets a lost or shut-down server, or a server
// that no longer takes writes, is no longer usable, so the pool drops it and the next
// connection finds the primary of the moment.
class PostgresConnection : public SqlConnection {
 public:
  explicit PostgresConnection(const std::string& url);

  // The URL with the bounds a connection needs in a cluster that may fail over, each
  // only where the URL does not set it already: connecting (per host), a statement's
  // run, and noticing a peer that went silent.
  static std::string withLimits(const std::string& url);

  using SqlConnection::exec;
  SqlResult exec(std::string_view sql, const std::vector<SqlValue>& params) override;
  void begin() override;
  void commit() override;
  void rollback() override;
  bool usable() const override;

 private:
  // Hears the server's warnings; one says that a commit was cut from its wait for the
  // synchronous standby, so it is on the primary alone.
  class ReplicationWarnings : public pqxx::errorhandler {
   public:
    explicit ReplicationWarnings(pqxx::connection_base& connection) : pqxx::errorhandler(connection) {}
    bool operator()(const char message[]) noexcept override;
    bool heard = false;
  };

  const std::string& statementName(std::string_view sql);
  template <typename Action>
  auto translated(Action&& action);

  pqxx::connection connection_;
  ReplicationWarnings warnings_;
  std::unique_ptr<pqxx::work> transaction_;
  std::unordered_map<std::string, std::string> statements_;
  bool broken_ = false;
};
