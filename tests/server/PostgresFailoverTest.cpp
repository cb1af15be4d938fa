// How the pool meets a PostgreSQL server that goes away, shuts a connection or stops
// taking writes, as happens when a primary dies or steps down: the connection is dropped
// with the idle ones, and the next lease reaches whichever server takes writes now.
#include <gtest/gtest.h>

#include <set>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "TestDatabase.h"
#include "server/storage/Database.h"
#include "server/storage/PostgresConnection.h"

namespace {

// libpqxx 6 keeps the error result of a statement that met a lost connection; that small
// loss is its own, so it is kept out of the leak check where this suite makes it happen.
struct LibpqxxLossAllowed {
#if defined(__SANITIZE_ADDRESS__)
  __lsan::ScopedDisabler disabler;
#endif
};

TEST(PostgresLimits, AddsEachBoundTheAddressDoesNotSetItself) {
  const std::string all =
      "connect_timeout=3&options=-c%20statement_timeout%3D4000&keepalives_idle=5&keepalives_interval=2&"
      "keepalives_count=2&tcp_user_timeout=9000";
  const struct {
    const char* url;
    std::string limited;
  } cases[] = {
      {"postgresql://u@h/db", "postgresql://u@h/db?" + all},
      {"postgresql://u@h/db?", "postgresql://u@h/db?" + all},
      {"postgresql://u@h1:1,h2:2/db?target_session_attrs=read-write",
       "postgresql://u@h1:1,h2:2/db?target_session_attrs=read-write&" + all},
      // The operator's own bounds win; a key inside another's value is not a key.
      {"postgresql://h/db?connect_timeout=10&application_name=tcp_user_timeout",
       "postgresql://h/db?connect_timeout=10&application_name=tcp_user_timeout&"
       "options=-c%20statement_timeout%3D4000&keepalives_idle=5&keepalives_interval=2&keepalives_count=2&"
       "tcp_user_timeout=9000"},
  };
  for (const auto& each : cases) EXPECT_EQ(PostgresConnection::withLimits(each.url), each.limited) << each.url;
}

class PostgresPool : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TestDatabase::available(Backend::Postgres)) GTEST_SKIP() << "STOVANEL_TEST_PG_URL is not set";
    test_ = std::make_unique<TestDatabase>(Backend::Postgres);
    database_ = Database::open(test_->url(), 4);
  }
  static std::string backendOf(SqlConnection& connection) {
    return *connection.exec("SELECT pg_backend_pid()").rows.at(0).at(0);
  }
  // Opens two connections and leaves them idle in the pool; their server processes.
  std::set<std::string> twoIdle() {
    auto first = database_->lease();
    auto second = database_->lease();
    return {backendOf(*first), backendOf(*second)};
  }

  std::unique_ptr<TestDatabase> test_;
  std::unique_ptr<Database> database_;
};

TEST_F(PostgresPool, AConnectionThatMeetsALostOrReadOnlyServerIsDroppedWithTheIdleOnes) {
  const struct {
    const char* what;
    // Run on one of the pool's connections; must fail the way a failing-over server does.
    const char* failing;
    // Run from outside the pool first, with that connection's server process as $1.
    const char* fromOutside;
  } cases[] = {
      {"a standby or a primary turned into one", "SELECT 1", nullptr},
      {"the server ending the connection", "SELECT 1", "SELECT pg_terminate_backend($1)"},
  };
  for (const auto& each : cases) {
    const std::set<std::string> before = twoIdle();
    {
      auto connection = database_->lease();
      const std::string backend = backendOf(*connection);
      if (each.fromOutside) {
        pqxx::connection outside(test_->url());
        pqxx::nontransaction(outside).exec_params(each.fromOutside, std::stoi(backend));
        const LibpqxxLossAllowed lostConnection;
        EXPECT_THROW(connection->exec(each.failing), StorageError) << each.what;
      } else {
        connection->exec("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY");
        connection->begin();
        EXPECT_THROW(connection->exec("INSERT INTO push_ids (push_id, region, platform, updated_at) VALUES ('a', 'b', 'c', 0)"), StorageError)
            << each.what;
        connection->rollback();
      }
      EXPECT_FALSE(connection->usable()) << each.what;
    }
    const std::set<std::string> after = twoIdle();
    for (const auto& backend : after) EXPECT_EQ(before.count(backend), 0u) << each.what << ": kept " << backend;
    EXPECT_TRUE(database_->writable()) << each.what;
  }
}

TEST_F(PostgresPool, AnOrdinaryStatementErrorKeepsTheConnection) {
  const std::set<std::string> before = twoIdle();
  {
    auto connection = database_->lease();
    const char* insert = "INSERT INTO push_ids (push_id, region, platform, updated_at) VALUES ('a', 'b', 'c', 0)";
    connection->exec(insert);
    EXPECT_THROW(connection->exec(insert), StorageError);
    EXPECT_TRUE(connection->usable());
  }
  EXPECT_EQ(twoIdle(), before);
}

}  // namespace
