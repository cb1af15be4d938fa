/*
 * Runs a plan's games on several threads and turns the outcome into JSON. Workers draw game
 * numbers from a shared counter; each number sets a game's seed and its place in the results, and
 * each game gets a save folder of its own. A game is a PlaySession driven by a PlayerBot until the
 * bot is done, after which everything the report needs is copied out before the session closes.
 * The JSON functions work from those copies alone, so they can run once the games are gone.
 */
#include "SimRuns.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "catalog/WeaponManager.h"
#include "catalog/WorldManager.h"
#include "core/GameData.h"

namespace {
double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

namespace SimRuns {
// Makes a new folder for one game, under the system's temporary folder when no root is given. File
// system errors are not thrown by these calls; an empty path tells the caller that no folder was
// made.
std::filesystem::path freshFolder(const std::filesystem::path& root, std::uint32_t seed) {
  std::error_code ec;
  const std::filesystem::path base = root.empty() ? std::filesystem::temp_directory_path(ec) : root;
  std::filesystem::create_directories(base, ec);
  std::string pattern = (base / ("stovanel-sim-" + std::to_string(seed) + "-XXXXXX")).string();
  // mkdtemp replaces the X's in the string itself, so afterwards the pattern holds the real name.
  // The unique ending keeps runs with the same seed apart.
  return mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path();
}

// Plays one game to its end on the calling thread. When the world cannot be loaded, the result
// carries only the seed and the folder.
Game play(const PlaySession::Options& options, const PlayerBot::Options& player) {
  const auto started = std::chrono::steady_clock::now();
  Game game;
  game.seed = options.seed;
  game.dataFolder = options.dataFolder;
  PlaySession session(options);
  if (!session.ok()) {
    return game;
  }
  // Declared after the session it refers to, so it is destroyed first and drops its advert
  // subscription while the session is still there.
  PlayerBot bot(session, player);
  while (!bot.done()) {
    bot.frame();
  }
  game.stall = bot.stall();
  // A game that stalled is not ok; one that ran into the hour limit short of its goal still is.
  game.ok = !game.stall;
  game.timeline = bot.timeline();
  game.samples = bot.samples();
  game.totals = bot.totals();
  // Read while the session is alive, as its destructor resets the game data.
  const GameData* data = GameData::getInstance();
  game.gold = data->getGold();
  game.goldTotal = data->getGoldTotal();
  game.weaponLevel = WeaponManager::getInstance()->getLevel();
  game.upgradeLevels = SpenderBot::upgradeLevels();
  for (const WorldItem& world : WorldManager::getInstance()->mlst_Worlds) {
    if (world.mbln_Open) {
      // Keyed by world index, so the report lists open worlds in ascending order.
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
  // Sized before the threads start, so the list never moves while workers write to their own
  // places in it. A negative number of runs counts as none.
  result.games.resize(static_cast<std::size_t>(std::max(plan.runs, 0)));
  std::atomic<int> next = 0;
  // Each worker writes only the games it took.
  auto worker = [&] {
    // Each fetch from the atomic counter hands a number to one worker only. With 3 runs and 2
    // threads, whoever finishes first takes game 2, and numbers from 3 on end the loops.
    for (int i = next++; i < plan.runs; i = next++) {
      PlaySession::Options options = plan.session;
      // The seed follows from the game's number, not from the thread that plays it: a first seed
      // of 100 and 4 runs give seeds 100 to 103.
      options.seed = plan.session.seed + static_cast<std::uint32_t>(i);
      options.dataFolder = freshFolder(plan.dataRoot, options.seed);
      // An empty folder would make the session keep its save in memory only, so the game is
      // skipped and just its seed is noted.
      if (options.dataFolder.empty()) {
        result.games[static_cast<std::size_t>(i)].seed = options.seed;
        continue;
      }
      result.games[static_cast<std::size_t>(i)] = play(options, plan.player);
      // Set after the assignment above, which replaces the whole entry.
      result.games[static_cast<std::size_t>(i)].profile = plan.profile;
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < std::max(plan.threads, 1); ++t) {
    threads.emplace_back(worker);
  }
  // The workers use this function's locals by reference, so all of them must finish before the
  // result is completed and returned.
  for (std::thread& t : threads) {
    t.join();
  }
  result.wallSeconds = secondsSince(started);
  return result;
}

// Counts every game that is not ok, stalled ones included.
int failures(const Result& result) {
  return static_cast<int>(
      std::count_if(result.games.begin(), result.games.end(), [](const Game& g) { return !g.ok; }));
}

nlohmann::ordered_json toJson(const Game& game) {
  nlohmann::ordered_json timeline = nlohmann::ordered_json::array();
  for (const Milestone& m : game.timeline) {
    timeline.push_back({{"milestone", m.name},
                        {"seconds", m.seconds},
                        {"elapsed", m.elapsed},
                        {"gold", m.gold},
                        {"gold_total", m.goldTotal},
                        {"income_per_minute", m.incomePerMinute}});
  }
  nlohmann::ordered_json samples = nlohmann::ordered_json::array();
  for (const Sample& s : game.samples) {
    samples.push_back({{"seconds", s.seconds},
                       {"elapsed", s.elapsed},
                       {"income_per_minute", s.incomePerMinute},
                       {"gold", s.gold},
                       {"gold_total", s.goldTotal},
                       {"weapon_level", s.weaponLevel},
                       {"worlds_open", s.worldsOpen},
                       {"worlds_completed", s.worldsCompleted}});
  }
  nlohmann::ordered_json worlds = nlohmann::ordered_json::object();
  for (const auto& [index, completes] : game.openWorlds) {
    // JSON object keys are text, so the world numbers are written as strings.
    worlds[std::to_string(index)] = completes;
  }
  const PlayerBot::Totals& t = game.totals;
  const SpenderBot::Totals& spent = t.spending;
  nlohmann::ordered_json purchases = nlohmann::ordered_json::array();
  for (const PlayerBot::WorldPurchase& p : t.purchases) {
    purchases.push_back({{"world", p.world},
                         {"seconds", p.seconds},
                         {"currency", p.currency},
                         {"price", p.price},
                         {"income_per_minute", p.incomePerMinute}});
  }
  nlohmann::ordered_json worldSeconds = nlohmann::ordered_json::object();
  for (const auto& [world, seconds] : t.worldSeconds) {
    worldSeconds[std::to_string(world)] = seconds;
  }
  nlohmann::ordered_json adverts = t.ledger.advertsJson();
  // The ledger counts only the adverts that paid for play modes; the other two counts come from
  // the bot and its spender.
  adverts["gold_recovery"] = t.recoveryAdverts;
  adverts["interstitials"] = spent.interstitials;
  // Stays null in the report when the game did not stall.
  nlohmann::ordered_json stall = nullptr;
  if (game.stall) {
    stall = {{"seconds", game.stall->seconds}, {"reason", game.stall->reason}, {"state", game.stall->snapshot.toJson()}};
  }
  // The spender's gold and the gold paid for worlds are counted apart, so gold_spent adds them:
  // 5000 and 2000 are reported as 7000, with the 2000 also shown on its own.
  return {{"seed", game.seed},
          {"profile", game.profile},
          {"ok", game.ok},
          {"stall", stall},
          {"data", game.dataFolder.string()},
          {"sim_seconds", game.simulatedSeconds},
          {"elapsed_seconds", t.elapsedSeconds},
          {"sessions", t.sessions},
          {"wall_seconds", game.wallSeconds},
          {"gold", game.gold},
          {"gold_total", game.goldTotal},
          {"weapon_level", game.weaponLevel},
          {"upgrade_levels", game.upgradeLevels},
          {"open_worlds", worlds},
          {"gold_by_source", t.ledger.goldJson()},
          {"gold_spent", spent.goldSpent + t.worldGold},
          {"gold_spent_on_worlds", t.worldGold},
          {"levelups_tried", spent.levelupsTried},
          {"levelups_succeeded", spent.levelupsSucceeded},
          {"upgrades_tried", spent.upgradesTried},
          {"upgrades_succeeded", spent.upgradesSucceeded},
          {"adverts", adverts},
          {"time_attack", t.ledger.timeAttackJson()},
          {"gold_up_modes", t.ledger.goldUpModes()},
          {"world_purchases", purchases},
          {"world_play_seconds", worldSeconds},
          {"world_switches", t.worldSwitches},
          {"timeline", timeline},
          {"samples", samples}};
}

nlohmann::ordered_json toJson(const Result& result, const Plan& plan) {
  std::vector<std::vector<Milestone>> timelines;
  nlohmann::ordered_json games = nlohmann::ordered_json::array();
  double simulated = 0.0;
  for (const Game& game : result.games) {
    // Gathered from every game, stalled ones too, so a milestone's spread also draws on games that
    // ended early.
    timelines.push_back(game.timeline);
    games.push_back(toJson(game));
    simulated += game.simulatedSeconds;
  }
  nlohmann::ordered_json milestones = nlohmann::ordered_json::array();
  for (const MilestoneSpread& s : spreadOf(timelines)) {
    milestones.push_back(
        {{"milestone", s.name}, {"reached", s.reached}, {"p10", s.p10}, {"median", s.median}, {"p90", s.p90}});
  }
  // The speed is the play time of all games over the wall time of the whole run: 4 games of 3600
  // seconds done in 60 give 240. It is 0 when no wall time was measured, which avoids a division
  // by zero.
  return {{"profile", plan.profile},
          {"ok", failures(result) == 0},
          {"stalled", std::count_if(result.games.begin(), result.games.end(), [](const Game& g) { return g.stall.has_value(); })},
          {"runs", plan.runs},
          {"threads", plan.threads},
          {"first_seed", plan.session.seed},
          {"taps_per_second", plan.session.tapsPerSecond},
          {"adverts", plan.player.adverts},
          {"rewarded_advert_seconds", plan.session.rewardedSeconds},
          {"session_minutes", plan.player.sessionMinutes},
          {"break_minutes", plan.player.breakMinutes},
          {"wall_seconds", result.wallSeconds},
          {"sim_seconds", simulated},
          {"sim_seconds_per_wall_second", result.wallSeconds > 0.0 ? simulated / result.wallSeconds : 0.0},
          {"milestones", milestones},
          {"games", games}};
}
}  // namespace SimRuns
