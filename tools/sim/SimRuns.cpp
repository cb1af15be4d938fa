/*
 * Plays whole bot games and gathers them as JSON. run() starts worker threads that draw game
 * numbers from one shared counter; for each number a worker makes a data folder and calls play(),
 * which steps a PlayerBot frame by frame until it is done and copies the outcome into a Game. The
 * workers share the result vector but write to different elements, so the counter is their only
 * point of contact. The toJson functions then turn the finished games, and the spread of their
 * milestones, into one report.
 */
#include "SimRuns.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "catalog/WeaponManager.h"
#include "catalog/WorldManager.h"
#include "core/GameData.h"

namespace {
// The steady clock never runs backwards, so a change of the system time cannot falsify a duration.
double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

namespace SimRuns {
std::filesystem::path freshFolder(const std::filesystem::path& root, std::uint32_t seed) {
  // The error code keeps the filesystem calls from throwing; a root that cannot be created shows
  // up as the failure of mkdtemp below.
  std::error_code ec;
  const std::filesystem::path base = root.empty() ? std::filesystem::temp_directory_path(ec) : root;
  std::filesystem::create_directories(base, ec);
  // mkdtemp overwrites the six X in place, so the pattern has to be a modifiable string. The
  // unique ending lets the same seed be played again without meeting an earlier folder.
  std::string pattern = (base / ("stovanel-sim-" + std::to_string(seed) + "-XXXXXX")).string();
  return mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path();
}

Game play(const PlaySession::Options& options, const PlayerBot::Options& player) {
  const auto started = std::chrono::steady_clock::now();
  Game game;
  // Filled in before the session is checked, so a game that cannot start still tells its seed and
  // folder while ok stays false.
  game.seed = options.seed;
  game.dataFolder = options.dataFolder;
  PlaySession session(options);
  if (!session.ok()) {
    return game;
  }
  // Declared after the session and therefore destroyed before it: the bot keeps a reference to the
  // session.
  PlayerBot bot(session, player);
  while (!bot.done()) {
    bot.frame();
  }
  game.ok = true;
  game.timeline = bot.timeline();
  game.samples = bot.samples();
  game.totals = bot.totals();
  // The final state is read here, while the session still exists.
  const GameData* data = GameData::getInstance();
  game.gold = data->getGold();
  game.goldTotal = data->getGoldTotal();
  game.weaponLevel = WeaponManager::getInstance()->getLevel();
  game.upgradeLevels = SpenderBot::upgradeLevels();
  // Closed worlds are left out altogether; an open world with nothing collected has an empty list.
  for (const WorldItem& world : WorldManager::getInstance()->mlst_Worlds) {
    if (world.mbln_Open) {
      game.openWorlds[world.mn_Index] = world.mlst_Completes;
    }
  }
  game.simulatedSeconds = session.simulatedSeconds();
  game.wallSeconds = secondsSince(started);
  return game;
}

Result run(const Plan& plan) {
  const auto started = std::chrono::steady_clock::now();
  Result result;
  // Sized before any thread starts, so the vector never reallocates under a worker's write. A
  // negative number of runs counts as zero.
  result.games.resize(static_cast<std::size_t>(std::max(plan.runs, 0)));
  std::atomic<int> next = 0;
  // Each worker writes only the games it took.
  auto worker = [&] {
    // The atomic increment gives each number to one worker only. With 3 runs and 2 threads they
    // draw 0, 1 and 2, then 3 and 4, which end the loops.
    for (int i = next++; i < plan.runs; i = next++) {
      PlaySession::Options options = plan.session;
      // The seed depends on the game's number and not on the thread: first seed 7 gives game 2 the
      // seed 9.
      options.seed = plan.session.seed + static_cast<std::uint32_t>(i);
      options.dataFolder = freshFolder(plan.dataRoot, options.seed);
      if (options.dataFolder.empty()) {
        // Without a folder the game stays at ok false, and the worker goes on to the next one.
        result.games[static_cast<std::size_t>(i)].seed = options.seed;
        continue;
      }
      result.games[static_cast<std::size_t>(i)] = play(options, plan.player);
    }
  };
  std::vector<std::thread> threads;
  // At least one worker runs, even for a thread count of zero or less.
  for (int t = 0; t < std::max(plan.threads, 1); ++t) {
    threads.emplace_back(worker);
  }
  // The workers hold references to locals of this function, so they must all end before it returns
  // or reads the result.
  for (std::thread& t : threads) {
    t.join();
  }
  result.wallSeconds = secondsSince(started);
  return result;
}

nlohmann::ordered_json toJson(const Game& game) {
  nlohmann::ordered_json timeline = nlohmann::ordered_json::array();
  for (const Milestone& m : game.timeline) {
    timeline.push_back({{"milestone", m.name}, {"seconds", m.seconds}, {"gold", m.gold}});
  }
  nlohmann::ordered_json samples = nlohmann::ordered_json::array();
  for (const Sample& s : game.samples) {
    samples.push_back({{"seconds", s.seconds},
                       {"gold", s.gold},
                       {"gold_total", s.goldTotal},
                       {"weapon_level", s.weaponLevel},
                       {"worlds_open", s.worldsOpen},
                       {"worlds_completed", s.worldsCompleted}});
  }
  nlohmann::ordered_json worlds = nlohmann::ordered_json::object();
  for (const auto& [index, completes] : game.openWorlds) {
    // JSON keys are strings, but the map is walked in numeric order and the ordered object keeps
    // it, so world 10 follows world 2.
    worlds[std::to_string(index)] = completes;
  }
  const SpenderBot::Totals& spent = game.totals.spending;
  return {{"seed", game.seed},
          {"ok", game.ok},
          {"data", game.dataFolder.string()},
          {"sim_seconds", game.simulatedSeconds},
          {"wall_seconds", game.wallSeconds},
          {"gold", game.gold},
          {"gold_total", game.goldTotal},
          {"weapon_level", game.weaponLevel},
          {"upgrade_levels", game.upgradeLevels},
          {"open_worlds", worlds},
          {"gold_spent", spent.goldSpent},
          {"levelups_tried", spent.levelupsTried},
          {"levelups_succeeded", spent.levelupsSucceeded},
          {"upgrades_tried", spent.upgradesTried},
          {"upgrades_succeeded", spent.upgradesSucceeded},
          {"interstitials", spent.interstitials},
          {"adverts_watched", game.totals.advertsWatched},
          {"advert_gold", game.totals.advertGold},
          {"world_switches", game.totals.worldSwitches},
          {"timeline", timeline},
          {"samples", samples}};
}

nlohmann::ordered_json toJson(const Result& result, const Plan& plan) {
  std::vector<std::vector<Milestone>> timelines;
  nlohmann::ordered_json games = nlohmann::ordered_json::array();
  // Summed over all games, so the rate below is that of the whole batch: 4 games of 3600 simulated
  // seconds in 60 wall seconds give 240.
  double simulated = 0.0;
  for (const Game& game : result.games) {
    // A failed game adds an empty timeline, which leaves the spreads as they are.
    timelines.push_back(game.timeline);
    games.push_back(toJson(game));
    simulated += game.simulatedSeconds;
  }
  nlohmann::ordered_json milestones = nlohmann::ordered_json::array();
  for (const MilestoneSpread& s : spreadOf(timelines)) {
    milestones.push_back(
        {{"milestone", s.name}, {"reached", s.reached}, {"p10", s.p10}, {"median", s.median}, {"p90", s.p90}});
  }
  return {{"runs", plan.runs},
          {"threads", plan.threads},
          {"first_seed", plan.session.seed},
          {"taps_per_second", plan.session.tapsPerSecond},
          {"adverts", plan.player.adverts},
          {"wall_seconds", result.wallSeconds},
          {"sim_seconds", simulated},
          {"sim_seconds_per_wall_second", result.wallSeconds > 0.0 ? simulated / result.wallSeconds : 0.0},
          {"milestones", milestones},
          {"games", games}};
}
}  // namespace SimRuns
