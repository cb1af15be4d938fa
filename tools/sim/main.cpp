// stovanel-sim: the play scene run headless at 60 frames a second with a bot tapping the
// object: on one world for a number of simulated seconds (the tapper, and the spender
// buying what it can afford), or the player bot's whole games, many seeds side by side,
// each with its timeline of milestones; prints one JSON object.
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <filesystem>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>

#include "PlaySession.h"
#include "PlayerProfile.h"
#include "SimRuns.h"
#include "SpenderBot.h"
#include "StallWatch.h"
#include "catalog/WeaponManager.h"
#include "core/GameData.h"

namespace {
// A folder the run makes for itself and removes when it ends, so runs leave nothing behind.
struct ScratchFolder {
  std::filesystem::path path;
  // An empty path means that no folder was made, so nothing is removed. The overload taking ec
  // reports a failed removal there instead of throwing, which would end the program when it
  // happens in a destructor.
  ~ScratchFolder() {
    std::error_code ec;
    if (!path.empty()) {
      std::filesystem::remove_all(path, ec);
    }
  }
};
}  // namespace

// The player bot's games go through SimRuns and return from their own branch; the tapper and the
// spender share the single session further down. The exit status is 0 for a good run and 1 when a
// game stalled or could not be played, so a script can tell without reading the JSON.
int main(int argc, char** argv) {
  CLI::App app{"Headless run of the play scene with a tapping bot"};
  PlaySession::Options options;
  double seconds = 60.0;
  std::string bot = "tapper";
  SimRuns::Plan plan;
  std::string until = "hours:1";
  bool noAdverts = false;
  std::string profileName = "steady";
  // Set before parsing, so it is the default that --advert-seconds replaces.
  options.rewardedSeconds = 30;
  std::string profiles;
  // The list has to be complete before --profile is added, because it becomes part of that
  // option's help text.
  for (const PlayerProfile& p : PlayerProfile::all()) {
    profiles += "\n  " + p.name + ": " + p.what;
  }
  app.add_option("--bot", bot,
                 "tapper: only taps. spender: also answers popups as a player going on would, plays result panels "
                 "through, watches the adverts offered for gold-up mode and bonus gold, and buys whenever it can afford something, preferring the weapon level or upgrade with the "
                 "best expected gain per gold (the damage a weapon level adds, the share of income or damage an "
                 "upgrade adds, times its chance; kinds play does not use yet come last). player: the whole game as "
                 "a steady player plays it: spends as the spender, plays the open world with the most left to "
                 "collect, watches the adverts offered, opens each world as soon as it can pay, earns the income of "
                 "completed worlds, and stops at --until; prints each game's timeline of milestones")
      ->check(CLI::IsMember({"tapper", "spender", "player"}));
  app.add_option("--until", until,
                 "player: where a game ends: world:N (world N completed), weapon:N (weapon level N) or hours:H "
                 "(simulated hours); a game stops after 100 simulated hours in any case")
      ->check([](const std::string& text) {
        // CLI11 takes an empty string as a pass and any other text as the error to show. A value
        // given on the command line is therefore known to parse when the player branch
        // dereferences the result.
        return PlayerBot::Until::parse(text) ? std::string() : std::string("world:N, weapon:N or hours:H");
      });
  app.add_option("--profile", profileName, "player: who plays (taps a second, adverts, sessions):" + profiles)
      ->check([](const std::string& name) {
        return PlayerProfile::find(name) != nullptr ? std::string() : std::string("not a player profile");
      });
  app.add_flag("--no-adverts", noAdverts, "player: declines every advert offer, whatever the profile");
  app.add_option("--advert-seconds", options.rewardedSeconds,
                 "Seconds a rewarded advert runs before it pays, as a phone's videos do")
      ->check(CLI::PositiveNumber);
  app.add_option("--tables", options.tables,
                 "A folder whose Resources/Datas/ holds data tables to play instead of the game's own");
  app.add_option("--runs", plan.runs, "player: games on consecutive seeds from --seed")->check(CLI::PositiveNumber);
  app.add_option("--threads", plan.threads, "player: games played side by side")->check(CLI::PositiveNumber);
  app.add_option("--data-root", plan.dataRoot,
                 "player: where each game's data folder is made and kept (default: a temporary folder, removed at the end)");
  app.add_option("--world", options.world, "World number")->check(CLI::NonNegativeNumber);
  app.add_option("--seconds", seconds, "Simulated seconds")->check(CLI::PositiveNumber);
  app.add_option("--taps-per-second", options.tapsPerSecond, "Bot taps a second (player: the profile's unless given)")->check(CLI::NonNegativeNumber);
  app.add_option("--seed", options.seed, "Random seed");
  app.add_flag("--smallest-blocks", options.smallestBlocks, "Build every object at the world's smallest block size");
  app.add_option("--data", options.dataFolder,
                 "tapper, spender: data folder the run loads its save from and saves into (default: a fresh temporary one, removed at the end)");
  // The macro returns from main by itself after --help or a rejected option, so the code below
  // runs only with options that passed their checks.
  CLI11_PARSE(app, argc, argv);
  // The summary alone goes to the standard output, so it can be read as JSON.
  spdlog::set_default_logger(spdlog::stderr_logger_mt("stovanel-sim"));
  spdlog::set_level(spdlog::level::warn);
  if (bot == "player") {
    // A name from the command line has passed the check, so find returns a profile for it. The
    // default name does not go through that check and has to remain the name of an existing
    // profile; the same holds for the default of --until, which has to parse.
    const PlayerProfile& profile = *PlayerProfile::find(profileName);
    // The count tells a given rate from the default, so a rate on the command line wins over the
    // profile's, even when it is 0.
    if (app.count("--taps-per-second") == 0) {
      options.tapsPerSecond = profile.tapsPerSecond;
    }
    options.adverts = true;
    // This is a copy, so the tap rate and the adverts have to be set before it; later changes to
    // options do not reach the games.
    plan.session = options;
    // The suffix appears only where the flag changes something: a profile that takes no adverts
    // anyway keeps its plain name.
    plan.profile = profile.name + (noAdverts && profile.adverts ? " declining adverts" : "");
    plan.player.adverts = profile.adverts && !noAdverts;
    plan.player.sessionMinutes = profile.sessionMinutes;
    plan.player.breakMinutes = profile.breakMinutes;
    plan.player.until = *PlayerBot::Until::parse(until);
    // It lives until this branch returns, so the games' folders exist throughout the run and go
    // only after the summary is printed.
    ScratchFolder scratch;
    if (plan.dataRoot.empty()) {
      scratch.path = SimRuns::freshFolder({}, options.seed);
      plan.dataRoot = scratch.path;
    }
    SimRuns::Result result = SimRuns::run(plan);
    // Folders inside the scratch folder are gone once the program ends, so their paths are cleared
    // before the summary is made. Under a --data-root the folders are kept and so are the paths.
    if (!scratch.path.empty()) {
      for (SimRuns::Game& game : result.games) {
        game.dataFolder.clear();
      }
    }
    std::cout << SimRuns::toJson(result, plan).dump() << "\n";
    for (const SimRuns::Game& game : result.games) {
      // A stalled game has ok false as well, so the stall is tested first to report its reason and
      // state.
      if (game.stall) {
        std::cerr << "the game of seed " << game.seed << " stalled after " << game.stall->seconds
                  << " s of play: " << game.stall->reason << "; " << game.stall->snapshot.toJson().dump() << "\n";
      } else if (!game.ok) {
        std::cerr << "the game of seed " << game.seed << " could not be played\n";
      }
    }
    return SimRuns::failures(result) == 0 ? 0 : 1;
  }
  // Declared before the session and so destroyed after it: the folder still exists while the
  // session shuts down.
  ScratchFolder scratch;
  if (options.dataFolder.empty()) {
    // Only a folder made here is entered in scratch. One given with --data leaves scratch.path
    // empty and survives the run.
    options.dataFolder = scratch.path = SimRuns::freshFolder({}, options.seed);
    if (options.dataFolder.empty()) {
      std::cerr << "no temporary data folder can be made\n";
      return 1;
    }
  }

  // The clock starts before the session is built, so wall_seconds includes the setup as well as
  // the frames.
  const auto started = std::chrono::steady_clock::now();
  PlaySession session(options);
  if (!session.ok()) {
    std::cerr << "no such world, no play scene or an unusable data folder: " << options.world << " "
              << options.dataFolder.string() << "\n";
    return 1;
  }
  // Rounded to the nearest frame at 60 a second: 2.5 s gives 150 frames, and less than half a
  // frame gives none.
  const long frames = std::lround(seconds * 60.0);
  SpenderBot spender;
  StallWatch stallWatch;
  // A stall ends the loop early, so the frames played can be fewer than the frames asked for.
  for (long i = 0; i < frames && !stallWatch.stall(); ++i) {
    session.frame();
    if (bot == "spender" && session.game() != nullptr) {
      spender.act(*session.game());
    }
    const SpenderBot::Totals& s = spender.totals();
    // Purchase attempts stand in for milestones here, so each new attempt restarts the quiet time
    // even if no gold was earned. The tapper never buys, which leaves gold as its only sign of
    // progress. With frames of 1/60 s, the limit of 120 s is about 7200 quiet frames.
    stallWatch.observe(session.simulatedSeconds(), 1.0 / 60.0, GameData::getInstance()->getGoldTotal(),
                       static_cast<std::size_t>(s.levelupsTried + s.upgradesTried), AdvertOffer::advertOnScreen());
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const PlaySession::Totals t = session.totals();
  // The average for one frame: 0.6 s over 300 frames gives 2 ms. With no frames it is 0 instead of
  // a division by zero.
  const double frameMs = t.frames > 0 ? t.frameSeconds * 1000.0 / static_cast<double>(t.frames) : 0.0;
  const double physicsMs = t.frames > 0 ? t.physicsSeconds * 1000.0 / static_cast<double>(t.frames) : 0.0;
  const auto& stall = stallWatch.stall();
  // The ordered type keeps the keys in the order written. A run without a stall has null under
  // "stall", and "data" is empty for a temporary folder, which is removed before the path could be
  // of use. "sim_seconds" follows the frames really played, and "logic_ms" is what physics leaves
  // of the frame time.
  nlohmann::ordered_json out{{"ok", !stall},
                             {"stall", stall ? nlohmann::ordered_json{{"seconds", stall->seconds},
                                                                      {"reason", stall->reason},
                                                                      {"state", stall->snapshot.toJson()}}
                                             : nlohmann::ordered_json()},
                             {"world", options.world},
                             {"data", scratch.path.empty() ? options.dataFolder.string() : std::string()},
                             {"seed", options.seed},
                             {"frames", t.frames},
                             {"taps", t.taps},
                             {"throws", t.throws},
                             {"hits", t.hits},
                             {"blocks_broken", t.blocksBroken},
                             {"objects_completed", t.objectsCompleted},
                             {"gold_earned", t.goldEarned},
                             {"time_attack_won", t.timeAttackWon},
                             {"time_attack_lost", t.timeAttackLost},
                             {"time_attack_gold", t.timeAttackGold},
                             {"bonus_gold", t.bonusGold},
                             {"gold_up_modes", t.goldUpModes},
                             {"sim_seconds", static_cast<double>(t.frames) / 60.0},
                             {"wall_seconds", wall},
                             {"frame_ms", frameMs},
                             {"physics_ms", physicsMs},
                             {"logic_ms", frameMs - physicsMs}};
  // A purchase whose result panel was still up at the last frame counts as tried but not as
  // succeeded, so the difference between the two can be larger than the number of failures.
  if (bot == "spender") {
    const SpenderBot::Totals& s = spender.totals();
    out["weapon_level"] = WeaponManager::getInstance()->getLevel();
    out["upgrade_levels"] = SpenderBot::upgradeLevels();
    out["gold"] = GameData::getInstance()->getGold();
    out["gold_spent"] = s.goldSpent;
    out["levelups_tried"] = s.levelupsTried;
    out["levelups_succeeded"] = s.levelupsSucceeded;
    out["upgrades_tried"] = s.upgradesTried;
    out["upgrades_succeeded"] = s.upgradesSucceeded;
    out["interstitials"] = s.interstitials;
  }
  std::cout << out.dump() << "\n";
  // The JSON is already out by now, so a stalled run still delivers its figures; the message goes
  // to the error stream to keep the standard output readable as JSON.
  if (stall) {
    std::cerr << "the game stalled after " << stall->seconds << " s of play: " << stall->reason << "\n";
    return 1;
  }
  return 0;
}
