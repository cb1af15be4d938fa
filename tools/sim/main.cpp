// stovanel-sim: the play scene run headless on one world for a number of simulated
// seconds at 60 frames a second, with a bot tapping the object (and, as the spender,
// buying what it can afford); prints one JSON object.
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>

#include "PlaySession.h"
#include "SpenderBot.h"
#include "catalog/WeaponManager.h"
#include "core/GameData.h"

namespace {
// A new empty folder under the system's temporary folder; empty if none can be made.
std::filesystem::path freshDataFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "stovanel-sim-XXXXXX").string();
  return mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path();
}
}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Headless run of the play scene with a tapping bot"};
  PlaySession::Options options;
  double seconds = 60.0;
  std::string bot = "tapper";
  app.add_option("--bot", bot,
                 "tapper: only taps. spender: also answers popups as a player going on would, plays result panels "
                 "through, watches the adverts offered for gold-up mode and bonus gold, and buys whenever it can afford something, preferring the weapon level or upgrade with the "
                 "best expected gain per gold (the damage a weapon level adds, the share of income or damage an "
                 "upgrade adds, times its chance; kinds play does not use yet come last)")
      ->check(CLI::IsMember({"tapper", "spender"}));
  app.add_option("--world", options.world, "World number")->check(CLI::NonNegativeNumber);
  app.add_option("--seconds", seconds, "Simulated seconds")->check(CLI::PositiveNumber);
  app.add_option("--taps-per-second", options.tapsPerSecond, "Bot taps a second")->check(CLI::NonNegativeNumber);
  app.add_option("--seed", options.seed, "Random seed");
  app.add_flag("--smallest-blocks", options.smallestBlocks, "Build every object at the world's smallest block size");
  app.add_option("--data", options.dataFolder,
                 "Data folder the run loads its save from and saves into (default: a fresh temporary one)");
  CLI11_PARSE(app, argc, argv);
  if (options.dataFolder.empty()) {
    options.dataFolder = freshDataFolder();
    if (options.dataFolder.empty()) {
      std::cerr << "no temporary data folder can be made\n";
      return 1;
    }
  }
  spdlog::set_level(spdlog::level::warn);

  const auto started = std::chrono::steady_clock::now();
  PlaySession session(options);
  if (!session.ok()) {
    std::cerr << "no such world, no play scene or an unusable data folder: " << options.world << " "
              << options.dataFolder.string() << "\n";
    return 1;
  }
  const long frames = std::lround(seconds * 60.0);
  SpenderBot spender;
  for (long i = 0; i < frames; ++i) {
    session.frame();
    if (bot == "spender" && session.game() != nullptr) {
      spender.act(*session.game());
    }
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  const PlaySession::Totals t = session.totals();
  const double frameMs = t.frames > 0 ? t.frameSeconds * 1000.0 / static_cast<double>(t.frames) : 0.0;
  const double physicsMs = t.frames > 0 ? t.physicsSeconds * 1000.0 / static_cast<double>(t.frames) : 0.0;
  nlohmann::ordered_json out{{"world", options.world},
                             {"data", options.dataFolder.string()},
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
                             {"gold_up_modes", t.goldUpModes},
                             {"sim_seconds", static_cast<double>(t.frames) / 60.0},
                             {"wall_seconds", wall},
                             {"frame_ms", frameMs},
                             {"physics_ms", physicsMs},
                             {"logic_ms", frameMs - physicsMs}};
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
  return 0;
}
