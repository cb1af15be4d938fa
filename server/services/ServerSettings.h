#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// How one stovanel-server process runs; filled from its command line.
struct ServerSettings {
  std::string host = "127.0.0.1";
  int port = 0;
  std::string databaseUrl;
  // Where "GetList.php" of the cross-promotion service lives; begins and ends with "/".
  std::string promoRoot = "/";
  std::size_t maxBodyBytes = 0;
  // A request's header: its whole size and its number of lines.
  std::size_t maxHeaderBytes = 16 * 1024;
  std::size_t maxHeaderCount = 100;
  // From a request's first byte to its header's end; then for its body (and its answer).
  std::int64_t headerDeadlineMs = 10'000;
  std::int64_t bodyDeadlineMs = 30'000;
  // How long a kept-alive connection waits for its next request.
  std::int64_t idleDeadlineMs = 60'000;
  std::size_t connectionsPerAddress = 64;
  // Over all clients: open connections, and request bytes held while being read.
  std::size_t maxConnections = 4096;
  std::size_t maxBufferedBytes = 64 * 1024 * 1024;
  // File descriptors kept free for the database, the logs and the listeners, beside
  // two for each database connection the server may still open.
  std::size_t spareDescriptors = 64;
  // Peers (addresses or networks) whose PROXY header or X-Forwarded-For names the client.
  std::vector<std::string> trustedProxies;
  // Wrong coupon codes an (address, player) pair, or an address, may try within a
  // window before further codes the server does not know wait for the window to pass,
  // and those the whole server checks in a second (CouponThrottle).
  std::size_t couponFailures = 5;
  std::size_t couponAddressFailures = 30;
  std::int64_t couponWindowSeconds = 60;
  std::size_t couponWrongPerSecond = 50;
  std::int64_t keepBackups = 0;
  std::size_t threads = 0;
  std::size_t maxBatch = 0;
  // Save writers committing at once on PostgreSQL; SQLite always has one.
  std::size_t saveWriters = 0;
  std::string gamePackage;
  // The game's built data tables, whose worlds the console's coupons may name.
  std::string tablesDir = STOVANEL_BUILT_TABLES;
  std::string promoManagerId;
  // Adds a page answering one constant sealed reply, for measuring the HTTP layer alone.
  bool ceilingPage = false;
  // The operators' console, on an address of its own; off while adminPort is none.
  std::string adminHost = "127.0.0.1";
  std::optional<int> adminPort;
  // Connections the console serves at once; the game's listener keeps their descriptors free.
  static constexpr std::size_t kAdminConnections = 64;
  // Host names, besides its listen address, the console answers to (HOST or HOST:PORT).
  std::vector<std::string> adminNames;
  std::int64_t adminSessionSeconds = 8 * 60 * 60;
  // Failed sign-ins an operator name, or an address, may make within a window before
  // further sign-ins are refused until the window ends.
  std::size_t adminSignInFailures = 5;
  std::int64_t adminSignInWindowSeconds = 60;
};
