#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameClient.h"
#include "ServerProcess.h"
#include "TestDatabase.h"

// Every server test runs once on SQLite and once on PostgreSQL, each time on a fresh
// database with its own stovanel-server.
class ServerFixture : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override;

  // Starts the server with these extra options, replacing one already running.
  void startServer(std::vector<std::string> extraArguments = {});
  // The options every server of the suite starts with, before a test's own.
  virtual std::vector<std::string> suiteArguments() const { return {}; }
  GameClient client() { return GameClient(server_->port()); }
  AdminRun admin(const std::vector<std::string>& arguments,
                 const std::optional<std::string>& input = std::nullopt) {
    return runAdmin(database_->url(), arguments, input);
  }

  std::unique_ptr<TestDatabase> database_;
  std::unique_ptr<ServerProcess> server_;
};

std::string backendName(const ::testing::TestParamInfo<Backend>& info);

#define STOVANEL_ON_BOTH_DATABASES(Suite)                                              \
  INSTANTIATE_TEST_SUITE_P(Databases, Suite,                                           \
                           ::testing::Values(Backend::Sqlite, Backend::Postgres), backendName)
