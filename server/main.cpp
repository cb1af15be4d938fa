// stovanel-server: the game server ("/stovanel/"), the coupon service ("/coupon/v2/")
// and the cross-promotion service in one process, over SQLite or PostgreSQL; with
// --admin-listen, the operators' console on an address of its own.
#include <malloc.h>

#include <csignal>
#include <cstdio>
#include <thread>

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "server/ServerCommandLine.h"
#include "server/console/ConsoleServer.h"
#include "server/http/DescriptorBudget.h"
#include "server/http/GameHttpServer.h"
#include "server/metrics/ServerMetrics.h"
#include "server/services/ServerServices.h"
#include "server/storage/BackupStore.h"
#include "server/storage/Database.h"

namespace {

// Waits for SIGINT or SIGTERM on its own thread, then stops the listeners, so that the
// saves still queued are committed before the process ends.
std::thread stopOnSignal(const sigset_t& signals, GameHttpServer& http, ConsoleServer* console) {
  return std::thread([signals, &http, console] {
    int received = 0;
    sigwait(&signals, &received);
    spdlog::info("signal {}: stopping", received);
    if (console != nullptr) console->stop();
    http.stop();
  });
}

}  // namespace

int main(int argc, char** argv) {
  // Standard output carries only the "listening on" and "console on" lines that scripts read.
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
  // Large request bodies get memory of their own, given back when they go, so that after a
  // crowd holding large bodies the server's memory falls back instead of staying at its peak
  // (a fixed threshold also keeps the allocator from raising it past such bodies).
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);

  // Every worker may hold a database connection, plus the save writers, the console's
  // workers and a spare one.
  const std::size_t consoleWorkers = settings.adminPort ? ConsoleServer::kWorkers : 0;
  const std::size_t databaseConnections = settings.threads + settings.saveWriters + consoleWorkers + 1;
  // They open as they are needed, each with its file and its log (or a socket): their
  // descriptors are kept free for them.
  DescriptorBudget::keepSpare(settings.spareDescriptors + 2 * databaseConnections);
  std::unique_ptr<Database> database;
  try {
    database = Database::open(settings.databaseUrl, databaseConnections);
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

  std::unique_ptr<ConsoleServer> console;
  if (settings.adminPort) {
    console = std::make_unique<ConsoleServer>(settings, *database, backups, metrics);
    const int adminPort = console->bind();
    if (adminPort < 0) {
      spdlog::critical("cannot listen on {}:{} for the console", settings.adminHost, *settings.adminPort);
      return 1;
    }
    std::printf("stovanel-server console on http://%s:%d\n", settings.adminHost.c_str(), adminPort);
    std::fflush(stdout);
  }
  std::thread consoleThread;
  if (console) consoleThread = std::thread([&console] { console->listen(); });

  std::thread signalWatcher = stopOnSignal(signals, http, console.get());
  const bool served = http.listen();
  if (console) {
    console->stop();
    consoleThread.join();
  }
  if (signalWatcher.joinable()) {
    // listen() also ends without a signal when the socket fails; wake the watcher.
    pthread_kill(signalWatcher.native_handle(), SIGTERM);
    signalWatcher.join();
  }
  spdlog::info("stopped");
  return served ? 0 : 1;
}
