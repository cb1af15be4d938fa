/*
 * A SqlConnection over libpqxx that holds the server connection, the transaction in progress, if
 * there is one, and the names of statements already prepared.
 */
#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include <pqxx/pqxx>

#include "server/storage/SqlConnection.h"

// A connection to a PostgreSQL server, shared with other stovanel-server processes.
class PostgresConnection : public SqlConnection {
 public:
  explicit PostgresConnection(const std::string& url);

  using SqlConnection::exec;
  SqlResult exec(std::string_view sql, const std::vector<SqlValue>& params) override;
  void begin() override;
  void commit() override;
  void rollback() override;
  bool usable() const override;

 private:
  const std::string& statementName(std::string_view sql);

  pqxx::connection connection_;
  // Declared after connection_ so that it is destroyed first, while its connection still exists.
  std::unique_ptr<pqxx::work> transaction_;
  std::unordered_map<std::string, std::string> statements_;
};
