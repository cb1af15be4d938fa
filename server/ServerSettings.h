#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// How one stovanel-server process runs; filled from its command line.
struct ServerSettings {
  std::string host = "127.0.0.1";
  int port = 0;
  std::string databaseUrl;
  // Where "GetList.php" of the cross-promotion service lives; begins and ends with "/".
  std::string promoRoot = "/";
  std::size_t maxBodyBytes = 0;
  std::int64_t keepBackups = 0;
  std::size_t threads = 0;
  std::size_t maxBatch = 0;
  // Save writers committing at once on PostgreSQL; SQLite always has one.
  std::size_t saveWriters = 0;
  std::string gamePackage;
  std::string promoManagerId;
  // Adds a page answering one constant sealed reply, for measuring the HTTP layer alone.
  bool ceilingPage = false;
};
