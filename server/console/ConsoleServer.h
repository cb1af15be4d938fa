#pragma once
#include <optional>
#include <string>

#include "server/console/ConsoleNames.h"
#include "server/console/ConsolePages.h"
#include "server/console/ConsoleRoutes.h"
#include "server/console/ConsoleSignIn.h"
#include "server/http/HttpFront.h"
#include "server/services/ServerSettings.h"

// The operators' console on its own address, with its own connections and workers, so
// that nothing it does waits in line with the game's requests.
//
// Every answer carries headers that keep its pages to themselves: no script, style or
// frame from elsewhere, nothing cached, no referrer. A page for operators without a live
// session is answered with the sign-in page (GET) or 403 (POST); a POST whose form token
// is not the session's is answered 403 and changes nothing.
class ConsoleServer {
 public:
  // metrics: the game port's, which the health page and /metrics show.
  ConsoleServer(const ServerSettings& settings, Database& database, const BackupStore& backups,
                const ServerMetrics& metrics);

  // Workers answering the console, each of which may hold a database connection: few,
  // since a handful of operators use it.
  static constexpr std::size_t kWorkers = 2;

  // The port taken (a free one when the settings give 0), or -1.
  int bind();
  bool listen();
  void stop();

  HttpFront::Response answer(const HttpFront::Request& request);

 private:
  HttpFront::Response route(const HttpFront::Request& request);

  const ServerSettings& settings_;
  ConsoleStores stores_;
  ConsoleSignIn signIn_;
  ConsoleRoutes routes_;
  // Known once the port is taken.
  std::optional<ConsoleNames> names_;
  HttpFront front_;
};
