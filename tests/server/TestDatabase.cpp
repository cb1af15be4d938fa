/*
 * Makes a database of its own for a test and removes it with the object. The constructor leaves
 * the URL for the server under test in url_, and the destructor takes the same backend branch to
 * delete the folder or drop the database. PostgreSQL needs the environment's server URL at both
 * ends, so available() has to be asked first.
 */
#include "TestDatabase.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <random>

#include <pqxx/pqxx>

namespace {

const char* postgresServer() { return std::getenv("STOVANEL_TEST_PG_URL"); }

// The same server URL pointing at another database.
std::string withDatabase(const std::string& url, const std::string& name) {
  // The query part is cut off first and put back last: a URL ending in host/main?x=1 with the name
  // t ends in host/t?x=1, and one with no path gets /t after the host.
  const auto query = url.find('?');
  const std::string base = url.substr(0, query);
  const std::string rest = query == std::string::npos ? "" : url.substr(query);
  const auto authority = base.find("://") + 3;
  const auto slash = base.find('/', authority);
  return base.substr(0, slash == std::string::npos ? base.size() : slash) + "/" + name + rest;
}

std::string uniqueName() {
  static std::atomic<int> counter{0};
  std::random_device random;
  return "stovanel_t_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" +
         std::to_string(random() % 1000000);
}

}  // namespace

bool TestDatabase::available(Backend backend) {
  return backend == Backend::Sqlite || postgresServer() != nullptr;
}

std::string TestDatabase::nameOf(Backend backend) {
  return backend == Backend::Sqlite ? "SQLite" : "PostgreSQL";
}

TestDatabase::TestDatabase(Backend backend) : backend_(backend) {
  if (backend == Backend::Sqlite) {
    std::string pattern = (std::filesystem::temp_directory_path() / "stovanel-test.XXXXXX").string();
    // mkdtemp overwrites the six X's in pattern, so it needs a writable string.
    folder_ = mkdtemp(pattern.data());
    // A folder that does not exist yet: the server creates it on first start.
    url_ = "sqlite:" + folder_ + "/data/server.sqlite";
    return;
  }
  postgresName_ = uniqueName();
  pqxx::connection server(postgresServer());
  // PostgreSQL refuses CREATE DATABASE and DROP DATABASE inside a transaction block.
  pqxx::nontransaction work(server);
  work.exec0("CREATE DATABASE " + work.quote_name(postgresName_));
  url_ = withDatabase(postgresServer(), postgresName_);
}

TestDatabase::~TestDatabase() {
  if (backend_ == Backend::Sqlite) {
    // With an error code remove_all reports a failed removal there instead of throwing from the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
    return;
  }
  try {
    pqxx::connection server(postgresServer());
    pqxx::nontransaction work(server);
    // FORCE ends sessions still connected to the database, which would otherwise make the drop
    // fail.
    work.exec0("DROP DATABASE IF EXISTS " + work.quote_name(postgresName_) + " WITH (FORCE)");
  } catch (const std::exception&) {
    // A database left behind goes with the throwaway cluster.
  }
}
