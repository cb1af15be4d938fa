// Load test of stovanel-server: for each server given, usersave and userload side by side
// with the same server's constant sealed reply (the HTTP layer's ceiling), in one run;
// then save and load latency alone and again while slow clients and a coupon guesser
// run against the same server; then save and load latency without and with an operator
// watching the console's health page, on the servers whose console address is given.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <memory>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "stovanel/BuildSettings.h"
#include "ConsoleWatcher.h"
#include "HostileClients.h"
#include "LoadPhase.h"
#include "core/KesJson.h"
#include "core/KesText.h"
#include "core/ServerEnvelope.h"

namespace {

struct Target {
  std::string name;
  int port = 0;
};

struct Row {
  std::string target;
  std::string page;
  LoadResult result;
  double ceiling = 0;
};

struct HostileRow {
  std::string target;
  std::string page;
  LoadResult alone;
  LoadResult attacked;
  std::size_t slowOpen = 0;
  std::size_t slowReopened = 0;
  double guessesPerSecond = 0;
};

struct ConsoleRow {
  std::string target;
  std::string page;
  LoadResult without;
  LoadResult with;
  std::size_t healthPages = 0;
  std::size_t healthFailed = 0;
};

// NAME=PORT, or none (with a message) when the text is not one.
std::optional<Target> targetOf(const std::string& option, const std::string& text) {
  const auto equals = text.find('=');
  if (equals == std::string::npos) {
    std::fprintf(stderr, "%s: expected NAME=PORT, got %s\n", option.c_str(), text.c_str());
    return std::nullopt;
  }
  return Target{text.substr(0, equals), std::stoi(text.substr(equals + 1))};
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"bench_server_load: stovanel-server requests per second and p99 latency"};
  std::vector<std::string> targetTexts;
  std::size_t connections = 64;
  std::size_t requests = 64000;
  std::size_t saveBytes = 2048;
  std::size_t players = 1000;
  std::size_t slowClients = 500;
  std::size_t slowAddresses = 10;
  std::size_t guessers = 16;
  std::size_t hostileRequests = 16000;
  std::vector<std::string> consoleTexts;
  std::string operatorName;
  std::size_t consoleRequests = 128000;
  app.add_option("--target", targetTexts, "NAME=PORT of a server started with --ceiling-page")
      ->required();
  app.add_option("--connections", connections, "keep-alive connections")->capture_default_str();
  app.add_option("--requests", requests, "requests per page")->capture_default_str();
  app.add_option("--save-bytes", saveBytes, "size of each SAVEDATA")->capture_default_str();
  app.add_option("--players", players, "distinct player ids")->capture_default_str();
  app.add_option("--slow-clients", slowClients, "sockets trickling a header byte a second")
      ->capture_default_str();
  app.add_option("--slow-addresses", slowAddresses, "loopback addresses the slow clients come from")
      ->capture_default_str();
  app.add_option("--guessers", guessers, "connections guessing coupon codes")->capture_default_str();
  app.add_option("--hostile-requests", hostileRequests, "requests per page alone and attacked")
      ->capture_default_str();
  app.add_option("--console", consoleTexts, "NAME=PORT: the console address of the target NAME");
  app.add_option("--operator", operatorName,
                 "operator who watches the console (password in STOVANEL_BENCH_OPERATOR_PASSWORD)");
  app.add_option("--console-requests", consoleRequests, "requests per page without and with the console open")
      ->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  std::vector<Target> targets;
  for (const auto& text : targetTexts) {
    const auto target = targetOf("--target", text);
    if (!target) return 2;
    targets.push_back(*target);
  }
  std::map<std::string, int> consoles;
  for (const auto& text : consoleTexts) {
    const auto console = targetOf("--console", text);
    if (!console) return 2;
    consoles[console->name] = console->port;
  }
  const char* password = std::getenv("STOVANEL_BENCH_OPERATOR_PASSWORD");
  if (!consoles.empty() && (operatorName.empty() || password == nullptr)) {
    std::fprintf(stderr, "--console needs --operator and STOVANEL_BENCH_OPERATOR_PASSWORD\n");
    return 2;
  }

  const std::string document = KesText::Base64Encode(std::string(saveBytes * 3 / 4, 'g'));
  const auto player = [&](std::size_t c, std::size_t i) {
    return fmt::format("load-{}", (c * 7919 + i) % players);
  };
  const std::string ceilingForm = sealedForm({{"USERID", "load-0"}});
  std::vector<Row> rows;
  std::vector<HostileRow> hostileRows;
  std::vector<ConsoleRow> consoleRows;
  for (const auto& target : targets) {
    const LoadPhase ceiling{"/stovanel/ceiling.php", connections, requests,
                            [&](std::size_t, std::size_t) { return ceilingForm; }};
    const LoadPhase save{"/stovanel/usersave.php", connections, requests,
                         [&](std::size_t c, std::size_t i) {
                           return sealedForm({{"USERID", player(c, i)}, {"SAVEDATA", document}});
                         }};
    const LoadPhase load{"/stovanel/userload.php", connections, requests,
                         [&](std::size_t c, std::size_t i) { return sealedForm({{"USERID", player(c, i)}}); }};
    const LoadResult top = runPhase(target.port, ceiling);
    rows.push_back({target.name, "ceiling", top, top.perSecond()});
    rows.push_back({target.name, "usersave", runPhase(target.port, save), top.perSecond()});
    rows.push_back({target.name, "userload", runPhase(target.port, load), top.perSecond()});

    LoadPhase hostileSave = save;
    LoadPhase hostileLoad = load;
    hostileSave.requests = hostileLoad.requests = hostileRequests;
    HostileRow saveRow;
    saveRow.target = target.name;
    saveRow.page = "usersave";
    saveRow.alone = runPhase(target.port, hostileSave);
    HostileRow loadRow;
    loadRow.target = target.name;
    loadRow.page = "userload";
    loadRow.alone = runPhase(target.port, hostileLoad);
    {
      const SlowClients slow(target.port, slowClients, slowAddresses);
      const CouponGuesser guesser(target.port, guessers, BuildSettings::ServerGamePackage);
      // Every slow socket has sent a few bytes and the guesser is at full speed.
      std::this_thread::sleep_for(std::chrono::seconds(3));
      const auto start = std::chrono::steady_clock::now();
      const std::size_t guessed = guesser.answered();
      saveRow.attacked = runPhase(target.port, hostileSave);
      loadRow.attacked = runPhase(target.port, hostileLoad);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      saveRow.guessesPerSecond = loadRow.guessesPerSecond =
          static_cast<double>(guesser.answered() - guessed) / seconds;
      saveRow.slowOpen = loadRow.slowOpen = slow.open();
      saveRow.slowReopened = loadRow.slowReopened = slow.reopened();
    }
    hostileRows.push_back(saveRow);
    hostileRows.push_back(loadRow);

    const auto console = consoles.find(target.name);
    if (console == consoles.end()) continue;
    LoadPhase watchedSave = save;
    LoadPhase watchedLoad = load;
    watchedSave.requests = watchedLoad.requests = consoleRequests;
    ConsoleRow watchedSaveRow{target.name, "usersave", runPhase(target.port, watchedSave), {}};
    ConsoleRow watchedLoadRow{target.name, "userload", runPhase(target.port, watchedLoad), {}};
    {
      const ConsoleWatcher watcher(console->second, operatorName, password);
      watchedSaveRow.with = runPhase(target.port, watchedSave);
      watchedLoadRow.with = runPhase(target.port, watchedLoad);
      watchedSaveRow.healthPages = watchedLoadRow.healthPages = watcher.pages();
      watchedSaveRow.healthFailed = watchedLoadRow.healthFailed = watcher.failed();
    }
    consoleRows.push_back(watchedSaveRow);
    consoleRows.push_back(watchedLoadRow);
  }

  std::printf("%-12s %-9s %9s %7s %10s %8s %8s %8s\n", "database", "page", "requests", "failed",
              "req/s", "p50 ms", "p99 ms", "ceiling");
  std::size_t failures = 0;
  for (const auto& row : rows) {
    failures += row.result.failed;
    std::printf("%-12s %-9s %9zu %7zu %10.0f %8.2f %8.2f %7.0f%%\n", row.target.c_str(),
                row.page.c_str(), row.result.requests, row.result.failed, row.result.perSecond(),
                row.result.p50Ms, row.result.p99Ms,
                row.ceiling > 0 ? 100.0 * row.result.perSecond() / row.ceiling : 0.0);
  }
  std::printf("\nalone, and beside %zu slow clients and %zu connections guessing coupon codes\n",
              slowClients, guessers);
  std::printf("%-12s %-9s %12s %12s %14s %14s %7s %10s %9s\n", "database", "page", "alone p50", "alone p99",
              "attacked p50", "attacked p99", "failed", "guesses/s", "slow open");
  for (const auto& row : hostileRows) {
    failures += row.alone.failed + row.attacked.failed;
    std::printf("%-12s %-9s %12.2f %12.2f %14.2f %14.2f %7zu %10.0f %9zu\n", row.target.c_str(),
                row.page.c_str(), row.alone.p50Ms, row.alone.p99Ms, row.attacked.p50Ms, row.attacked.p99Ms,
                row.alone.failed + row.attacked.failed, row.guessesPerSecond, row.slowOpen);
  }
  if (!consoleRows.empty()) {
    std::printf("\nwithout, and with an operator's health page fetched every second from the console\n");
    std::printf("%-12s %-9s %12s %12s %12s %12s %7s %8s\n", "database", "page", "without p50", "without p99",
                "console p50", "console p99", "failed", "health");
  }
  for (const auto& row : consoleRows) {
    failures += row.without.failed + row.with.failed + row.healthFailed;
    std::printf("%-12s %-9s %12.2f %12.2f %12.2f %12.2f %7zu %8zu\n", row.target.c_str(), row.page.c_str(),
                row.without.p50Ms, row.without.p99Ms, row.with.p50Ms, row.with.p99Ms,
                row.without.failed + row.with.failed + row.healthFailed, row.healthPages);
  }
  if (rows.size() >= 6) {
    // Time per save on the second database against the first.
    const double ratio = rows[1].result.perSecond() / std::max(1.0, rows[4].result.perSecond());
    std::printf("\nusersave on %s takes %.2f times as long as on %s\n", rows[3].target.c_str(),
                ratio, rows[0].target.c_str());
  }
  return failures == 0 ? 0 : 1;
}
