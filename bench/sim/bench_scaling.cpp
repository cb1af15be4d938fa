// The balance simulator's throughput: the same 32 games of the player bot (seeds 1-32,
// four simulated minutes each at 5 taps a second) played on one thread and on eight, one
// engine per thread. Games differ in speed (up to twice); with four games a thread, taken
// as threads come free, one slow game does not leave the other threads idle for long.
// Reports simulated seconds per wall second for both, per thread, the eight threads'
// gain over one, and how much of the eight threads' time went on playing.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "SimRuns.h"

namespace {
SimRuns::Plan gamesOn(int threads, const std::filesystem::path& root) {
  SimRuns::Plan plan;
  plan.session.seed = 1;
  plan.session.tapsPerSecond = 5.0;
  plan.session.adverts = true;
  plan.player.until = {PlayerBot::Until::Kind::Hours, 4.0 / 60.0};
  plan.runs = 32;
  plan.threads = threads;
  plan.dataRoot = root;
  return plan;
}

double simulatedSeconds(const SimRuns::Result& result) {
  double seconds = 0.0;
  for (const SimRuns::Game& game : result.games) {
    seconds += game.simulatedSeconds;
  }
  return seconds;
}

// The share of the threads' time spent playing rather than waiting at the end for the
// last games: the games' own wall times against the threads times the run's.
double busyShare(const SimRuns::Result& result, int threads) {
  double playing = 0.0;
  for (const SimRuns::Game& game : result.games) {
    playing += game.wallSeconds;
  }
  return playing / (static_cast<double>(threads) * result.wallSeconds);
}

bool sameGames(const SimRuns::Result& a, const SimRuns::Result& b) {
  if (a.games.size() != b.games.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.games.size(); ++i) {
    if (a.games[i].goldTotal != b.games[i].goldTotal || a.games[i].timeline.size() != b.games[i].timeline.size()) {
      return false;
    }
  }
  return true;
}

void BM_PlayerGamesOneThreadAndEight(benchmark::State& state) {
  // The saves go to memory when it can: the disk's syncs are not the simulator's speed.
  const std::filesystem::path shm = "/dev/shm";
  const std::filesystem::path root =
      (std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path()) / "stovanel-bench-scaling";
  double one = 0.0;
  double eight = 0.0;
  bool same = true;
  double busy = 0.0;
  for (auto _ : state) {
    const SimRuns::Result alone = SimRuns::run(gamesOn(1, root));
    const SimRuns::Result sideBySide = SimRuns::run(gamesOn(8, root));
    one = simulatedSeconds(alone) / alone.wallSeconds;
    eight = simulatedSeconds(sideBySide) / sideBySide.wallSeconds;
    same = same && sameGames(alone, sideBySide);
    busy = busyShare(sideBySide, 8);
  }
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
  state.counters["one_thread_sim_per_wall"] = one;
  state.counters["eight_threads_sim_per_wall"] = eight;
  state.counters["eight_threads_per_thread"] = eight / 8.0;
  state.counters["scaling"] = eight / one;
  state.counters["eight_threads_busy"] = busy;
  state.counters["same_games"] = same ? 1.0 : 0.0;
}
BENCHMARK(BM_PlayerGamesOneThreadAndEight)->Unit(benchmark::kSecond)->Iterations(1);
}  // namespace
