// The player-save load of bench_server_load, the same connections for the same time on
// each target in turn (bench/server/cluster.sh gives one game server direct, then the
// HAProxy in front of all three), printed side by side.
#include <chrono>
#include <cstdio>
#include <vector>

#include <CLI/CLI.hpp>

#include "LoadPhase.h"
#include "NamedPort.h"

int main(int argc, char** argv) {
  CLI::App app{"bench_cluster_load: player saves per second, p50 and p99 on each target in turn"};
  std::vector<std::string> targetTexts;
  std::size_t connections = 64;
  std::size_t seconds = 20;
  std::size_t saveBytes = 2048;
  std::size_t players = 1000;
  app.add_option("--target", targetTexts, "NAME=PORT of a game server or of the balancer in front of them")
      ->required();
  app.add_option("--connections", connections, "keep-alive connections")->capture_default_str();
  app.add_option("--seconds", seconds, "how long each target is loaded")->capture_default_str()->check(
      CLI::PositiveNumber);
  app.add_option("--save-bytes", saveBytes, "size of each SAVEDATA")->capture_default_str();
  app.add_option("--players", players, "distinct player ids")->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  std::vector<NamedPort> targets;
  for (const auto& text : targetTexts) {
    const auto target = namedPortOf("--target", text);
    if (!target) return 2;
    targets.push_back(*target);
  }
  // Enough bodies that no connection sends the same save twice in a row.
  LoadPhase save = playerSavePhase(connections, connections * 64, saveBytes, players);
  save.duration = std::chrono::seconds(seconds);

  std::printf("%-24s %9s %7s %10s %8s %8s\n", "target", "saves", "failed", "saves/s", "p50 ms", "p99 ms");
  std::size_t failures = 0;
  for (const auto& target : targets) {
    const LoadResult result = runPhase(target.port, save);
    failures += result.failed;
    std::printf("%-24s %9zu %7zu %10.0f %8.2f %8.2f\n", target.name.c_str(), result.requests, result.failed,
                result.perSecond(), result.p50Ms, result.p99Ms);
    std::fflush(stdout);
  }
  return failures == 0 ? 0 : 1;
}
