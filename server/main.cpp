// stovanel-server: the game server ("/stovanel/"), the coupon service ("/coupon/v2/")
// and the cross-promotion service in one process, over SQLite or PostgreSQL.
#include <csignal>
#include <cstdio>
#include <thread>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "server/ServerCommandLine.h"
#include "server/http/GameHttpServer.h"
#include "server/metrics/ServerMetrics.h"
#include "server/services/ServerServices.h"
#include "server/storage/BackupStore.h"
#include "server/storage/Database.h"

namespace {

// Waits for SIGINT or SIGTERM on its own thread, then stops the listener, so that the
// saves still queued are committed before the process ends.
std::thread stopOnSignal(const sigset_t& signals, GameHttpServer& http) {
  return std::thread([signals, &http] {
    int received = 0;
    sigwait(&signals, &received);
    spdlog::info("signal {}: stopping", received);
    http.stop();
  });
}

}  // namespace

int main(int argc, char** argv) {
  // Standard output carries only the "listening on" line that scripts read.
  spdlog::set_default_logger(spdlog::stderr_color_mt("stovanel-server"));
  const auto commandLine = ServerCommandLine::parse(argc, argv);
  if (!commandLine.settings) return commandLine.exitCode;
  const ServerSettings& settings = *commandLine.settings;

  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
  // A file-size limit then fails the write that meets it, like a full disk, instead of
  // ending the server.
  std::signal(SIGXFSZ, SIG_IGN);

  std::unique_ptr<Database> database;
  try {
    // Every worker may hold a connection, plus the save writers and a spare one.
    database = Database::open(settings.databaseUrl, settings.threads + settings.saveWriters + 1);
  } catch (const StorageError& error) {
    spdlog::critical("database {}: {}", Database::describe(settings.databaseUrl), error.what());
    return 1;
  }
  const BackupStore backups(*database, settings.keepBackups);
  try {
    backups.fitToKept();
  } catch (const StorageError& error) {
    spdlog::critical("database {}: {}", Database::describe(settings.databaseUrl), error.what());
    return 1;
  }
  const ServerServices services(*database, backups, settings);

  ServerMetrics metrics;
  GameHttpServer http(settings, services.game(), services.coupons(), services.promo(), metrics);
  const int port = http.bind();
  if (port < 0) {
    spdlog::critical("cannot listen on {}:{}", settings.host, settings.port);
    return 1;
  }
  // Scripts and tests read the port from this line.
  std::printf("stovanel-server listening on http://%s:%d\n", settings.host.c_str(), port);
  std::fflush(stdout);
  spdlog::info("database {}, cross-promotion at {}GetList.php",
               Database::describe(settings.databaseUrl), settings.promoRoot);

  std::thread signalWatcher = stopOnSignal(signals, http);
  const bool served = http.listen();
  if (signalWatcher.joinable()) {
    // listen() also ends without a signal when the socket fails; wake the watcher.
    pthread_kill(signalWatcher.native_handle(), SIGTERM);
    signalWatcher.join();
  }
  spdlog::info("stopped");
  return served ? 0 : 1;
}
