#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PlaySession.h"
#include "PlayerBot.h"
#include "StallWatch.h"
#include "Timeline.h"

// Whole games of the player bot on consecutive seeds, side by side: each thread plays its
// games one after the other, each game on its own engine, in its own data folder.
namespace SimRuns {
struct Game {
  std::uint32_t seed = 0;
  std::string profile;
  std::vector<Milestone> timeline;
  std::vector<Sample> samples;
  PlayerBot::Totals totals;
  // The game as it stands when the run ends.
  std::int64_t gold = 0;
  std::int64_t goldTotal = 0;
  int weaponLevel = 0;
  std::map<std::string, int> upgradeLevels;
  std::map<int, std::vector<int>> openWorlds;  // each open world's collected objects
  double simulatedSeconds = 0.0;
  double wallSeconds = 0.0;
  std::filesystem::path dataFolder;
  // Played to its end; false when it could not be played or stalled.
  bool ok = false;
  std::optional<StallWatch::Stall> stall;
};

struct Plan {
  PlaySession::Options session;  // the first game's seed; the others count on from it
  PlayerBot::Options player;
  std::string profile;  // the name the summary gives the player
  int runs = 1;
  int threads = 1;
  // Where each game's data folder is made; empty: the system's temporary folder. The
  // folders are kept.
  std::filesystem::path dataRoot;
};

struct Result {
  std::vector<Game> games;  // in seed order
  double wallSeconds = 0.0;
};

// A new empty folder for a game under `root` (the system's temporary folder when empty);
// empty if none can be made.
std::filesystem::path freshFolder(const std::filesystem::path& root, std::uint32_t seed);
// Plays one game to its end, or until it stalls.
Game play(const PlaySession::Options& session, const PlayerBot::Options& player);
// Games that could not be played or stalled.
int failures(const Result& result);
Result run(const Plan& plan);

nlohmann::ordered_json toJson(const Game& game);
nlohmann::ordered_json toJson(const Result& result, const Plan& plan);
}  // namespace SimRuns
