#pragma once
#include <string>

enum class Backend { Sqlite, Postgres };

// A fresh, empty database for one test: a SQLite file in a temporary folder, or a new
// database on the PostgreSQL server that STOVANEL_TEST_PG_URL names. Removed afterwards.
class TestDatabase {
 public:
  explicit TestDatabase(Backend backend);
  ~TestDatabase();
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  const std::string& url() const { return url_; }

  // False for PostgreSQL when no server was given; such tests are skipped.
  static bool available(Backend backend);
  static std::string nameOf(Backend backend);

 private:
  Backend backend_;
  std::string url_;
  std::string folder_;
  std::string postgresName_;
};
