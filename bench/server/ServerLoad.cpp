// Load test of stovanel-server: for each server given, usersave and userload side by side
// with the same server's constant sealed reply (the HTTP layer's ceiling), in one run;
// then a player's save latency calm and under each attack in turn (held bodies, trickling
// sockets from the players' own address, a coupon guesser on many addresses), with the
// server's resident memory; then save and load latency without and with an operator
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
#include "NamedPort.h"
#include "ServerMemory.h"
#include "core/KesJson.h"
#include "core/ServerEnvelope.h"

namespace {

struct Row {
  std::string target;
  std::string page;
  LoadResult result;
  // Requests per second that the same server reached on its constant reply. The table prints a
  // page's rate as a share of it: 40,000 against 50,000 gives 80%.
  double ceiling = 0;
};

struct AttackRow {
  std::string target;
  std::string attack;
  LoadResult saves;
  double calmP99Ms = 0;
  // Resident bytes, 0 when not measured: the highest in the phase, and of its anonymous
  // part the growth from just before the attack began to its highest in the phase.
  std::size_t peakRss = 0;
  std::size_t anonymousGrowth = 0;
  // What the attackers did meanwhile.
  std::string attackers;
};

double mebibytes(std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// One page's latency without and with the console being watched. The health counts come from one
// watcher that runs through both pages' phases, so both rows of a target hold the same totals.
struct ConsoleRow {
  std::string target;
  std::string page;
  LoadResult without;
  LoadResult with;
  std::size_t healthPages = 0;
  std::size_t healthFailed = 0;
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"bench_server_load: stovanel-server requests per second and p99 latency"};
  std::vector<std::string> targetTexts;
  std::size_t connections = 64;
  std::size_t requests = 64000;
  std::size_t saveBytes = 2048;
  std::size_t players = 1000;
  std::size_t heldBodies = 400;
  std::size_t heldAddresses = 8;
  std::size_t heldBytes = 1024 * 1024;
  std::size_t slowClients = 500;
  std::size_t guessers = 200;
  std::size_t bufferedCap = 64 * 1024 * 1024;
  std::vector<std::string> pidTexts;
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
  app.add_option("--held-bodies", heldBodies, "sockets each holding a body short of its last byte")
      ->capture_default_str();
  app.add_option("--held-addresses", heldAddresses, "loopback addresses the held bodies come from")
      ->capture_default_str();
  app.add_option("--held-bytes", heldBytes, "length each held body declares")->capture_default_str();
  app.add_option("--slow-clients", slowClients,
                 "sockets trickling a header byte a second from the players' own address")
      ->capture_default_str();
  app.add_option("--guessers", guessers, "addresses guessing coupon codes, one connection each")
      ->capture_default_str();
  app.add_option("--buffered-cap", bufferedCap,
                 "the servers' --max-buffered-bytes: how far their memory may grow under attack")
      ->capture_default_str();
  app.add_option("--pid", pidTexts, "NAME=PID: the process of the target NAME, whose memory is read");
  app.add_option("--hostile-requests", hostileRequests, "requests per page alone and attacked")
      ->capture_default_str();
  app.add_option("--console", consoleTexts, "NAME=PORT: the console address of the target NAME");
  app.add_option("--operator", operatorName,
                 "operator who watches the console (password in STOVANEL_BENCH_OPERATOR_PASSWORD)");
  app.add_option("--console-requests", consoleRequests, "requests per page without and with the console open")
      ->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  std::vector<NamedPort> targets;
  for (const auto& text : targetTexts) {
    const auto target = namedPortOf("--target", text);
    if (!target) return 2;
    targets.push_back(*target);
  }
  std::map<std::string, int> consoles;
  for (const auto& text : consoleTexts) {
    const auto console = namedPortOf("--console", text);
    if (!console) return 2;
    consoles[console->name] = console->port;
  }
  std::map<std::string, int> pids;
  for (const auto& text : pidTexts) {
    const auto pid = namedPortOf("--pid", text);
    if (!pid) return 2;
    pids[pid->name] = pid->port;
  }
  const char* password = std::getenv("STOVANEL_BENCH_OPERATOR_PASSWORD");
  if (!consoles.empty() && (operatorName.empty() || password == nullptr)) {
    std::fprintf(stderr, "--console needs --operator and STOVANEL_BENCH_OPERATOR_PASSWORD\n");
    return 2;
  }

  const std::string ceilingForm = sealedForm({{"USERID", "load-0"}});
  std::vector<Row> rows;
  std::vector<AttackRow> attackRows;
  std::vector<ConsoleRow> consoleRows;
  for (const auto& target : targets) {
    const LoadPhase ceiling{"/stovanel/ceiling.php", connections, requests,
                            [&](std::size_t, std::size_t) { return ceilingForm; }};
    const LoadPhase save = playerSavePhase(connections, requests, saveBytes, players);
    const LoadPhase load{"/stovanel/userload.php", connections, requests,
                         [&](std::size_t c, std::size_t i) { return sealedForm({{"USERID", loadPlayerId(c, i, players)}}); }};
    const LoadResult top = runPhase(target.port, ceiling);
    rows.push_back({target.name, "ceiling", top, top.perSecond()});
    rows.push_back({target.name, "usersave", runPhase(target.port, save), top.perSecond()});
    rows.push_back({target.name, "userload", runPhase(target.port, load), top.perSecond()});

    LoadPhase hostileSave = save;
    hostileSave.requests = hostileRequests;
    const auto pid = pids.find(target.name);
    // The player's saves while attack() runs, with the server's highest memory meanwhile.
    const auto attacked = [&](const std::string& name, const auto& attack) {
      AttackRow row{target.name, name, {}, 0, 0, 0, {}};
      std::optional<ServerMemory> memory;
      if (pid != pids.end()) memory.emplace(pid->second);
      const std::size_t before = memory ? memory->peakAnonymous() : 0;
      row.attackers = attack([&] { row.saves = runPhase(target.port, hostileSave); });
      if (memory) {
        row.peakRss = memory->peak();
        row.anonymousGrowth = memory->peakAnonymous() - before;
      }
      return row;
    };
    // Every attacker is under way, and the server has met each one, before the players.
    const auto settle = [] { std::this_thread::sleep_for(std::chrono::seconds(3)); };
    AttackRow calm = attacked("none", [](const auto& play) {
      play();
      return std::string();
    });
    const std::size_t firstRow = attackRows.size();
    attackRows.push_back(calm);
    attackRows.push_back(attacked(fmt::format("{} held bodies", heldBodies), [&](const auto& play) {
      const HeldBodies held(target.port, heldBodies, heldAddresses, heldBytes);
      settle();
      play();
      return fmt::format("{} open, {} reopened", held.open(), held.reopened());
    }));
    attackRows.push_back(attacked(fmt::format("{} trickling", slowClients), [&](const auto& play) {
      const SlowClients slow(target.port, slowClients, 1, 1);
      settle();
      play();
      return fmt::format("{} open, {} reopened", slow.open(), slow.reopened());
    }));
    attackRows.push_back(attacked(fmt::format("guessers x{}", guessers), [&](const auto& play) {
      const CouponGuesser guesser(target.port, guessers, BuildSettings::ServerGamePackage);
      settle();
      const auto start = std::chrono::steady_clock::now();
      const std::size_t guessed = guesser.answered();
      play();
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      return fmt::format("{:.0f} guesses/s", static_cast<double>(guesser.answered() - guessed) / seconds);
    }));
    for (std::size_t i = firstRow; i < attackRows.size(); ++i) attackRows[i].calmP99Ms = calm.saves.p99Ms;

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
  std::printf("\na player's saves, calm and under each attack: every save answered, p99 within 3 times the "
              "calm p99, and the server's heap growing by --buffered-cap (%.0f MiB) at most\n",
              mebibytes(bufferedCap));
  std::printf("%-12s %-18s %8s %8s %7s %9s %9s %10s %8s  %s\n", "database", "attack", "p50 ms", "p99 ms", "failed",
              "p99/calm", "RSS MiB", "heap +MiB", "targets", "attackers");
  for (const auto& row : attackRows) {
    const double ratio = row.calmP99Ms > 0 ? row.saves.p99Ms / row.calmP99Ms : 0;
    const bool memoryKept = row.anonymousGrowth <= bufferedCap;
    const bool met = row.saves.failed == 0 && ratio <= 3.0 && memoryKept;
    failures += row.saves.failed + (met ? 0 : 1);
    std::printf("%-12s %-18s %8.2f %8.2f %7zu %9.2f %9.0f %10.0f %8s  %s\n", row.target.c_str(),
                row.attack.c_str(), row.saves.p50Ms, row.saves.p99Ms, row.saves.failed, ratio, mebibytes(row.peakRss),
                mebibytes(row.anonymousGrowth), met ? "met" : "missed", row.attackers.c_str());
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
