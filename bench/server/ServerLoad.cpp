// Load test of stovanel-server: for each server given, usersave and userload side by side
// with the same server's constant sealed reply (the HTTP layer's ceiling), in one run;
// then save and load latency alone and again while slow clients and a coupon guesser
// run against the same server.
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "stovanel/BuildSettings.h"
#include "HostileClients.h"
#include "LoadPhase.h"
#include "core/KesJson.h"
#include "core/KesText.h"
#include "services/ServerEnvelope.h"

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
  CLI11_PARSE(app, argc, argv);

  std::vector<Target> targets;
  for (const auto& text : targetTexts) {
    const auto equals = text.find('=');
    if (equals == std::string::npos) {
      std::fprintf(stderr, "--target: expected NAME=PORT, got %s\n", text.c_str());
      return 2;
    }
    targets.push_back({text.substr(0, equals), std::stoi(text.substr(equals + 1))});
  }

  const std::string document = KesText::Base64Encode(std::string(saveBytes * 3 / 4, 'g'));
  const auto player = [&](std::size_t c, std::size_t i) {
    return fmt::format("load-{}", (c * 7919 + i) % players);
  };
  const std::string ceilingForm = sealedForm({{"USERID", "load-0"}});
  std::vector<Row> rows;
  std::vector<HostileRow> hostileRows;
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
  if (rows.size() >= 6) {
    // Time per save on the second database against the first.
    const double ratio = rows[1].result.perSecond() / std::max(1.0, rows[4].result.perSecond());
    std::printf("\nusersave on %s takes %.2f times as long as on %s\n", rows[3].target.c_str(),
                ratio, rows[0].target.c_str());
  }
  return failures == 0 ? 0 : 1;
}
