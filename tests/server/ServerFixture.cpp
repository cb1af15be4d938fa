/*
 * Gives each test its own database and server process, or skips it when the backend cannot be
 * reached.
 */
#include "ServerFixture.h"

void ServerFixture::SetUp() {
  if (!TestDatabase::available(GetParam())) {
    GTEST_SKIP() << "no PostgreSQL server: set STOVANEL_TEST_PG_URL (scripts/test.sh does)";
  }
  database_ = std::make_unique<TestDatabase>(GetParam());
  startServer();
}

void ServerFixture::startServer(std::vector<std::string> extraArguments) {
  // The old server has to be gone first; assigning over it would start the new one on the same
  // database while the old still ran.
  server_.reset();
  std::vector<std::string> arguments = suiteArguments();
  arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
  server_ = std::make_unique<ServerProcess>(database_->url(), std::move(arguments));
}

std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
  return TestDatabase::nameOf(info.param);
}
